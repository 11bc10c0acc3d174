#include "OtherProgram.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

// A desktop's answer comes within milliseconds; one slower than this is not waited for.
constexpr int kAnswerLimitMs = 3000;

// The program's own name from its desktop entry ("Thunderbird" for thunderbird.desktop); the
// entry's name when it has none.
QString programName(const QString& desktopEntry) {
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopEntry);
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        bool inEntry = false;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.startsWith(u'[')) inEntry = line == u"[Desktop Entry]";
            if (inEntry && line.startsWith(u"Name=")) return line.mid(5);
        }
    }
    QString name = desktopEntry;
    if (name.endsWith(u".desktop")) name.chop(8);
    return name;
}

}  // namespace

void findOtherProgram(const QString& scheme, QObject* context,
                      std::function<void(const QString& program)> found) {
    auto* query = new QProcess(context);
    auto done = std::make_shared<bool>(false);
    QPointer<QProcess> running(query);
    const auto finish = [done, running, found](const QString& program) {
        if (std::exchange(*done, true)) return;
        if (running) running->deleteLater();
        found(program);
    };
    QObject::connect(query, &QProcess::finished, context, [finish, running](int code) {
        const QString entry = running && code == 0
                                  ? QString::fromUtf8(running->readAllStandardOutput()).trimmed()
                                  : QString();
        finish(entry.isEmpty() ? QString() : programName(entry));
    });
    QObject::connect(query, &QProcess::errorOccurred, context,
                     [finish](QProcess::ProcessError) { finish({}); });
    QTimer::singleShot(kAnswerLimitMs, context, [finish, running] {
        if (running) running->kill();
        finish({});
    });
#ifdef Q_OS_WIN
    // The program a Windows desktop would start is not looked up; the player is told so.
    QTimer::singleShot(0, context, [finish] { finish({}); });
#else
    query->start(u"xdg-mime"_s, {u"query"_s, u"default"_s, u"x-scheme-handler/"_s + scheme});
#endif
}

}  // namespace zarvok
