#include "MaintenanceTools.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include "JunkCleanerBatch.h"
#include "app/Form.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

QString junkCleanerBatchName() {
    return u"xtql.bat"_s;
}

QString ieCacheBatchName() {
    return u"IE缓存清理.bat"_s;
}

// What a run of the junk cleaner says where no command interpreter could run its batch file:
// the folders it empties are Windows system folders.
QString junkCleanerNotHereText() {
    return u"清理系统垃圾只清理Windows的系统文件夹，这里没有可清理的内容。"_s;
}

// The engine did not answer the panes' cache clear in time.
QString cacheNotClearedText() {
    return u"IE缓存清理未能完成：游戏窗口的浏览器没有及时响应，缓存没有清理，请稍后再试。"_s;
}

QString snapShotProgramName() {
#ifdef Q_OS_WIN
    return u"SnapShot.exe"_s;
#else
    return u"SnapShot"_s;
#endif
}

// Writes xtql.bat by its name relative to the current working directory, created or replaced
// as a whole; true only when every byte reached the file.
bool writeJunkCleanerBatch(const QString& name) {
    QFile batch(name);
    if (!batch.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray content = junkCleanerBatch();
    const bool written = batch.write(content) == content.size() && batch.flush();
    batch.close();
    return written && batch.error() == QFileDevice::NoError;
}

}  // namespace

void MaintenanceTools::CleanIECache(QWidget* owner) {
    // The delivered batch file clears the host browser's cache where a command interpreter
    // can run it; one that cannot be started is said at once.
    const bool batchStarted =
        !context_.platform.processes.runsBatchFiles() ||
        startFromLauncherFolder(owner, ieCacheBatchName(),
                                u"找不到IE缓存清理程序，请检查登陆器目录中的%1。"_s,
                                u"无法启动IE缓存清理程序%1，IE缓存没有清理。"_s);
    // The panes keep their cache in their own sessions, which no batch file reaches. The
    // cleaner is said done once the engine has answered that they are empty (while the batch
    // file may still be running), and not done when it did not answer.
    MessageBoxes& messages = context_.platform.messages;
    const QPointer<QWidget> over(owner);
    context_.platform.browsers.clearHttpCache([&messages, over, batchStarted](bool cleared) {
        if (!batchStarted) return;
        if (cleared)
            messages.show(over, MessageIcon::Information, u"IE缓存清理完毕"_s);
        else
            messages.show(over, MessageIcon::Warning, cacheNotClearedText());
    });
}

void MaintenanceTools::CleanSystemJunk(QWidget* owner) {
    // A batch file nothing here can run is not written at all.
    if (!context_.platform.processes.runsBatchFiles()) {
        context_.platform.messages.show(owner, MessageIcon::Information, junkCleanerNotHereText());
        return;
    }
    const QString name = junkCleanerBatchName();
    // Started only when this run wrote it whole: a file of that name that could not be
    // replaced (a read-only or shared working folder) may be anyone's, and a cut-off one
    // would run half of the deletions.
    if (writeJunkCleanerBatch(name)) context_.platform.processes.start(name, ShowState::Normal);
}

void MaintenanceTools::StartSnapShot(QWidget* owner) {
    startFromLauncherFolder(owner, snapShotProgramName(), u"找不到截图程序%1，请检查登陆器目录。"_s,
                            u"无法启动截图程序%1，请检查登陆器目录。"_s);
}

bool MaintenanceTools::startFromLauncherFolder(QWidget* owner, const QString& name,
                                               const QString& missingText,
                                               const QString& failedText) {
    const QString program = context_.launcherFile(name);
    const QString* problem = nullptr;
    if (!QFileInfo(program).isFile()) {
        problem = &missingText;
    } else if (!context_.platform.processes.start(program, ShowState::Minimized)) {
        problem = &failedText;
    }
    if (problem) {
        context_.platform.messages.show(owner, MessageIcon::Warning, problem->arg(name));
    }
    return !problem;
}

}  // namespace zarvok
