// Program start on Windows: the show state goes to the new process through its start-up
// information, and batch files run under the system command interpreter in a console of
// their own.
#include <windows.h>

#include <QDir>
#include <QProcess>

#include "platform/QtProcessStarter.h"

namespace zarvok {

using namespace Qt::StringLiterals;

bool QtProcessStarter::startProgramFile(const QString& path, bool batchFile, ShowState show) {
    QProcess process;
    const QString nativePath = QDir::toNativeSeparators(path);
    if (batchFile) {
        QString interpreter = qEnvironmentVariable("ComSpec");
        if (interpreter.isEmpty()) interpreter = u"cmd.exe"_s;
        process.setProgram(interpreter);
        // cmd takes off the outer quotes and runs the quoted path, spaces and all.
        process.setNativeArguments(u"/c \"\"%1\"\""_s.arg(nativePath));
    } else {
        process.setProgram(nativePath);
    }
    process.setWorkingDirectory(QDir::toNativeSeparators(QDir::currentPath()));

    const WORD showWindow = show == ShowState::Minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    process.setCreateProcessArgumentsModifier(
        [showWindow, batchFile](QProcess::CreateProcessArguments* args) {
            args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
            args->startupInfo->wShowWindow = showWindow;
            if (batchFile) args->flags |= CREATE_NEW_CONSOLE;
        });
    return process.startDetached();
}

bool QtProcessStarter::runsBatchFiles() const {
    return true;
}

}  // namespace zarvok
