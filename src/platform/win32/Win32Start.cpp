/*
 * Starts a program file through CreateProcessW with its quoted path as the whole command line, or
 * a batch file through the command interpreter with /c in a new console. The show state travels in
 * the start-up information, and both returned handles are closed at once, so the new process is
 * neither waited on nor tracked.
 */
#include "Win32Start.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <vector>

namespace zarvok::win32 {

namespace {

// The interpreter named by ComSpec, else cmd.exe in the system folder, else the bare name cmd.exe.
std::wstring commandInterpreter() {
    const DWORD size = GetEnvironmentVariableW(L"ComSpec", nullptr, 0);
    // The measuring call counts the terminating null, so a size of 1 is an empty value and 0 an
    // unset one.
    if (size > 1) {
        std::wstring value(size, L'\0');
        const DWORD length = GetEnvironmentVariableW(L"ComSpec", value.data(), size);
        // The second call returns the length without the null; a length not below the size means
        // the value did not fit.
        if (length > 0 && length < size) {
            value.resize(length);
            return value;
        }
    }
    std::wstring folder(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(folder.data(), MAX_PATH);
    folder.resize(length > 0 && length < MAX_PATH ? length : 0);
    return folder.empty() ? std::wstring(L"cmd.exe") : folder + L"\\cmd.exe";
}

}  // namespace

bool startProgram(const std::wstring& path, bool batchFile, int showCommand,
                  const std::wstring& workingFolder) {
    std::wstring program = path;
    std::wstring commandLine = L"\"" + path + L"\"";
    DWORD flags = 0;
    if (batchFile) {
        program = commandInterpreter();
        // cmd takes off the outer pair of quotes and runs the quoted path, spaces and all.
        commandLine = L"\"" + program + L"\" /c \"\"" + path + L"\"\"";
        flags |= CREATE_NEW_CONSOLE;
    }
    // CreateProcessW may write into the command line.
    std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
    writable.push_back(L'\0');

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag the new process ignores wShowWindow.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showCommand);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), writable.data(), nullptr, nullptr, FALSE, flags, nullptr,
                        workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup,
                        &process)) {
        return false;
    }
    // Closing the handles leaves the process running; only our references to it go.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace zarvok::win32
