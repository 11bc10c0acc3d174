// Starting a program or a batch file with a show state, in plain Win32: no Qt here, so that
// it is built and run on its own (cross-compiled and under Wine in the tests).
#pragma once

#include <string>

namespace zarvok::win32 {

// Starts the program file at `path` (absolute, native separators) without arguments, in
// `workingFolder`, and returns at once; true when the process was created. `showCommand` is
// the SW_ value its first window is shown with (SW_SHOWNORMAL, SW_SHOWMINIMIZED). A batch file
// runs under the system command interpreter (%ComSpec%) in a console of its own. The started
// process is not waited for and lives on after the launcher.
bool startProgram(const std::wstring& path, bool batchFile, int showCommand,
                  const std::wstring& workingFolder);

}  // namespace zarvok::win32
