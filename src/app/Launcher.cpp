#include "Launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "FirstFrame.h"
#include "StartChecks.h"
#include "WindowLook.h"
#include "platform/FreedMemory.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
// After the main window's fade-in (its first step with the first frame, 49 more 5 ms apart), whose
// even steps reading the icon would break.
constexpr int kIconDelayMs = 300;
// A message box takes the pointer: one that opened while a button is held (a window or a
// slider being dragged) would leave that drag without its release. It waits for the buttons,
// looking again this often, and not longer than this (a button state that never comes up
// again is stale).
constexpr int kButtonsLookMs = 200;
constexpr int kButtonsWaitMs = 60000;

QString folderOrDefault(const QString& folder) {
    const QString path = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    return QDir::cleanPath(path);
}
}  // namespace

Launcher::Launcher(Platform& platform, const QString& launcherFolder)
    : config_(
          LauncherConfig::load(QDir(folderOrDefault(launcherFolder)).filePath(u"launcher.ini"_s))),
      tools_(context_),
      context_{platform,
               forms_,
               config_,
               tools_,
               folderOrDefault(launcherFolder),
               &Launcher::endLauncher} {
    forms_.setContext(&context_);
    useCaptionFont(context_.launcherFolder);
}

// The platform outlives the launcher; it has no one to tell any more.
Launcher::~Launcher() {
    context_.platform.browsers.whenLoginRecordStepsAside({});
}

void Launcher::showFirstWindow(QWidget& window) {
    window.show();
    giveBackFreedMemory(&window);
    // The icon (every size, read from files and handed to the window system) waits until the
    // window has shown itself.
    afterFirstFrame(&window, [folder = context_.launcherFolder] {
        QTimer::singleShot(kIconDelayMs,
                           [folder] { QGuiApplication::setWindowIcon(launcherIcon(folder)); });
    });
}

// One box for all of them: boxes shown together would lie on top of each other.
void Launcher::reportStartProblems(QWidget* owner) {
    const QStringList problems = startProblems(context_) + context_.loadProblems;
    if (!problems.isEmpty())
        context_.platform.messages.show(owner, MessageIcon::Warning, problems.join(u"\n\n"_s));
    reportLoginRecordTrouble(owner);
}

void Launcher::reportLoginRecordTrouble(QWidget* owner) {
    QPointer<QWidget> window(owner);
    context_.platform.browsers.whenLoginRecordStepsAside([this, window](const QString& folder) {
        const QString text =
            u"无法写入数据文件夹 %1（磁盘已满或没有写入权限）。\n"
            u"登陆器此时若意外退出，最近半分钟内的登录可能丢失。"_s.arg(folder);
        showWhenButtonsUp(window, text, kButtonsWaitMs);
    });
}

void Launcher::showWhenButtonsUp(QPointer<QWidget> owner, const QString& text, int patienceMs) {
    if (QGuiApplication::mouseButtons() != Qt::NoButton && patienceMs > 0) {
        QTimer::singleShot(kButtonsLookMs, [this, owner, text, patienceMs] {
            showWhenButtonsUp(owner, text, patienceMs - kButtonsLookMs);
        });
        return;
    }
    context_.platform.messages.show(owner, MessageIcon::Warning, text);
}

// exit() rather than quit(): quit() first asks every window to close, and the main window
// answers a close request with its fade-out.
void Launcher::endLauncher() {
    QCoreApplication::exit(0);
}

}  // namespace zarvok
