// Program start on Windows through CreateProcess (Win32Start.cpp): the show state goes to the
// new process through its start-up information, and batch files run under the system command
// interpreter in a console of their own.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QDir>

#include "platform/QtProcessStarter.h"
#include "platform/win32/Win32Start.h"

namespace zarvok {

bool QtProcessStarter::startProgramFile(const QString& path, bool batchFile, ShowState show) {
    const int showCommand = show == ShowState::Minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    return win32::startProgram(QDir::toNativeSeparators(path).toStdWString(), batchFile,
                               showCommand,
                               QDir::toNativeSeparators(QDir::currentPath()).toStdWString());
}

bool QtProcessStarter::runsBatchFiles() const {
    return true;
}

}  // namespace zarvok
