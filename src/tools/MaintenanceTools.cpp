#include "MaintenanceTools.h"

#include <QFile>
#include <QFileInfo>

#include "JunkCleanerBatch.h"
#include "app/Form.h"

namespace zarvok {

namespace {

constexpr char kJunkCleanerBatchName[] = "xtql.bat";

QString ieCacheBatchName() {
    return QStringLiteral("IE缓存清理.bat");
}

QString snapShotProgramName() {
#ifdef Q_OS_WIN
    return QStringLiteral("SnapShot.exe");
#else
    return QStringLiteral("SnapShot");
#endif
}

}  // namespace

void MaintenanceTools::CleanIECache(QWidget* owner) {
    // The panes keep their cache in their own sessions, which no batch file reaches.
    context_.platform.browsers.clearHttpCache();
    // The delivered batch file clears the host browser's cache where a command interpreter
    // can run it.
    if (context_.platform.processes.runsBatchFiles() &&
        !startFromLauncherFolder(owner, ieCacheBatchName(),
                                 "找不到IE缓存清理程序，请检查登陆器目录中的%1。",
                                 "无法启动IE缓存清理程序%1，IE缓存没有清理。")) {
        return;
    }
    // Shown right after the start, while the batch file may still be running.
    context_.platform.messages.show(owner, MessageIcon::Information,
                                    QStringLiteral("IE缓存清理完毕"));
}

void MaintenanceTools::CleanSystemJunk() {
    const QString name = QString::fromLatin1(kJunkCleanerBatchName);
    // Relative to the current working directory, created or replaced as a whole.
    QFile batch(name);
    if (batch.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        batch.write(junkCleanerBatch());
        batch.close();
    }
    context_.platform.processes.start(name, ShowState::Normal);
}

void MaintenanceTools::StartSnapShot(QWidget* owner) {
    startFromLauncherFolder(owner, snapShotProgramName(), "找不到截图程序%1，请检查登陆器目录。",
                            "无法启动截图程序%1，请检查登陆器目录。");
}

bool MaintenanceTools::startFromLauncherFolder(QWidget* owner, const QString& name,
                                               const char* missingText, const char* failedText) {
    const QString program = context_.launcherFile(name);
    const char* problem = nullptr;
    if (!QFileInfo(program).isFile()) {
        problem = missingText;
    } else if (!context_.platform.processes.start(program, ShowState::Minimized)) {
        problem = failedText;
    }
    if (problem) {
        context_.platform.messages.show(owner, MessageIcon::Warning,
                                        QString::fromUtf8(problem).arg(name));
    }
    return !problem;
}

}  // namespace zarvok
