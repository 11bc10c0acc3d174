// The Win32 host part on a real window system: the drop-shadow class style, the on-top band
// and the rounded region of a real window, text in the ANSI code page as the command
// interpreter reads it, and program starts with their show state and working folder. Plain
// Win32, no Qt: cross-compiled with MinGW-w64 and run under Wine here, built natively on
// Windows.
//
// Exit status 0 when every check holds, 1 otherwise. Run as a program started by the checks
// themselves (ZARVOK_WIN32_CHILD set), it writes what it was started with to that file.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/Win32Start.h"
#include "platform/win32/Win32Text.h"
#include "platform/win32/Win32Window.h"

using namespace zarvok;

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what);
    if (!ok) ++failures;
}

// Long enough for a loaded machine; the waits end as soon as the file is there.
constexpr DWORD kStartWaitMs = 60000;

std::wstring environment(const wchar_t* name) {
    wchar_t value[MAX_PATH * 2] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH * 2);
    return length > 0 && length < MAX_PATH * 2 ? std::wstring(value, length) : std::wstring();
}

std::string readFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

bool writeFile(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

// The file's content once a started program has written it whole (it ends with a line end).
std::string waitForFile(const std::wstring& path) {
    for (DWORD waited = 0; waited < kStartWaitMs; waited += 100) {
        const std::string bytes = readFile(path);
        if (!bytes.empty() && bytes.back() == '\n') return bytes;
        Sleep(100);
    }
    return readFile(path);
}

std::wstring fullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::wstring(full, length) : path;
}

std::string utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size > 0 ? size_t(size) : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr,
                            nullptr);
    return bytes;
}

// Started by programStartsWithItsShowState: reports its show state and working folder.
int runAsChild(const std::wstring& report) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    const bool usesShow = startup.dwFlags & STARTF_USESHOWWINDOW;
    const std::string line = std::to_string(usesShow ? int(startup.wShowWindow) : -1) + " " +
                             utf8(fullPath(folder)) + "\r\n";
    return writeFile(report, line) ? 0 : 1;
}

HWND createWindow(const wchar_t* className, int width, int height) {
    return CreateWindowExW(0, className, L"zarvok", WS_POPUP, 100, 100, width, height, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

void dropShadowIsOnTheWindowClass() {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ZarvokShadowTest";
    check(RegisterClassW(&windowClass) != 0, "window class registered");
    HWND window = createWindow(L"ZarvokShadowTest", 300, 200);
    check(window != nullptr, "window created");
    check(!(GetClassLongPtrW(window, GCL_STYLE) & CS_DROPSHADOW), "no shadow before");

    win32::addDropShadow(window);
    win32::addDropShadow(window);  // a second call changes nothing
    const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
    check(style == (CS_HREDRAW | CS_VREDRAW | CS_DROPSHADOW),
          "class style gains CS_DROPSHADOW and keeps its other bits");
    HWND later = createWindow(L"ZarvokShadowTest", 100, 100);
    check(GetClassLongPtrW(later, GCL_STYLE) & CS_DROPSHADOW,
          "a later window of the same class casts the shadow too");
    DestroyWindow(later);
    DestroyWindow(window);
}

void onTopBandChangesInPlace() {
    HWND window = createWindow(L"STATIC", 300, 200);
    HWND other = createWindow(L"STATIC", 300, 200);
    ShowWindow(other, SW_SHOWNOACTIVATE);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    RECT before{}, after{};
    GetWindowRect(window, &before);
    const auto topMost = [&] {
        return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    };
    check(!topMost(), "not on top at start");

    win32::setOnTop(window, true);
    GetWindowRect(window, &after);
    check(topMost(), "HWND_TOPMOST puts the window into the on-top band");
    check(!(GetWindowLongPtrW(other, GWL_EXSTYLE) & WS_EX_TOPMOST),
          "only that window changes band");
    check(IsWindow(window) && EqualRect(&before, &after), "same window, same place and size");

    win32::setOnTop(window, false);
    GetWindowRect(window, &after);
    check(!topMost(), "HWND_NOTOPMOST takes it out again");
    check(IsWindow(window) && EqualRect(&before, &after), "still the same window, in place");
    DestroyWindow(other);
    DestroyWindow(window);
}

void roundRegionClipsTheCorners() {
    constexpr int width = 1008, height = 645;
    HWND window = createWindow(L"STATIC", width, height);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    check(GetWindowRgn(window, region) == ERROR, "no region at start");

    win32::setRoundRegion(window, width, height, 20, 20);
    check(GetWindowRgn(window, region) == COMPLEXREGION, "a rounded region is set");
    const POINT outside[] = {{1, 1}, {width - 2, 1}, {1, height - 2}, {width - 2, height - 2}};
    const POINT inside[] = {
        {4, 4}, {width - 5, height - 5}, {width / 2, 0}, {0, height / 2}, {width / 2, height / 2}};
    bool cornersCut = true, restKept = true;
    for (const POINT& p : outside) cornersCut = cornersCut && !PtInRegion(region, p.x, p.y);
    for (const POINT& p : inside) restKept = restKept && PtInRegion(region, p.x, p.y);
    check(cornersCut, "each corner is cut along the 20 x 20 ellipse");
    check(restKept, "the edges' middles and the inner corners stay");
    RECT box{};
    GetRgnBox(region, &box);
    check(box.left == 0 && box.top == 0 && box.right <= width && box.bottom <= height &&
              box.right >= width - 1 && box.bottom >= height - 1,
          "the region spans the window");

    // Each call gives a fresh region that replaces the previous one.
    win32::setRoundRegion(window, width / 2, height, 20, 20);
    check(GetWindowRgn(window, region) == COMPLEXREGION &&
              !PtInRegion(region, width - 5, height / 2) &&
              PtInRegion(region, width / 4, height / 2),
          "a new region replaces the previous one");
    DeleteObject(region);
    DestroyWindow(window);
}

// The junk cleaner's last text line, and its bytes in GBK (code page 936).
const wchar_t kChineseLine[] = L"echo 系统清理完成 按任意键退出程序。";
const char kChineseLineGbk[] =
    "echo \xCF\xB5\xCD\xB3\xC7\xE5\xC0\xED\xCD\xEA\xB3\xC9 \xB0\xB4\xC8\xCE\xD2\xE2\xBC\xFC"
    "\xCD\xCB\xB3\xF6\xB3\xCC\xD0\xF2\xA1\xA3";

void textInTheAnsiCodePage() {
    const UINT codePage = GetACP();
    std::printf("system ANSI code page: %u\n", codePage);
    check(win32::toAnsiCodePage(L"del /f /q %userprofile%\\recent\\*.*") ==
              "del /f /q %userprofile%\\recent\\*.*",
          "ASCII lines stay as they are");
    check(win32::toAnsiCodePage(L"").empty(), "empty text, no bytes");
    if (codePage != 936) {
        std::printf("skipped: GBK bytes (the code page here is %u, not 936)\n", codePage);
        return;
    }
    check(win32::toAnsiCodePage(kChineseLine) == kChineseLineGbk, "Chinese text in GBK bytes");
    check(win32::toAnsiCodePage(L"a\u0E01b") == "a?b", "a character GBK lacks becomes ?");
}

// The files the start checks make in their work folder, removed at the end.
std::wstring batchFolder(const std::wstring& work) {
    return work + L"\\批处理 folder";
}
const wchar_t kBatchName[] = L"\\清理 tool.bat";
const wchar_t kEchoedName[] = L"\\echoed.txt";
std::wstring childReport(const std::wstring& work, int show) {
    return work + L"\\child-" + std::to_wstring(show) + L".txt";
}

// A batch file written in the ANSI code page, in a folder whose name has a space and Chinese
// characters, started under the command interpreter: it runs in the working folder, and what
// it echoes into a file has the same bytes.
void batchFileRunsInTheWorkingFolder(const std::wstring& work) {
    const std::wstring folder = batchFolder(work);
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring output = folder + kEchoedName;
    DeleteFileW(output.c_str());
    const std::wstring batch = folder + kBatchName;
    const std::string content = win32::toAnsiCodePage(L"@echo off\r\n") +
                                win32::toAnsiCodePage(kChineseLine) + ">echoed.txt\r\n";
    check(writeFile(batch, content), "batch file written");
    check(win32::startProgram(batch, true, SW_SHOWNORMAL, folder), "batch file started");
    const std::string echoed = waitForFile(output);
    const std::string expected = win32::toAnsiCodePage(kChineseLine + 5) + "\r\n";
    check(echoed == expected, "the batch ran in its working folder and echoed its own bytes");
    if (echoed != expected)
        std::printf("  echoed %zu bytes, expected %zu\n", echoed.size(), expected.size());
}

void programStartsWithItsShowState(const std::wstring& work) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    for (const int show : {SW_SHOWMINIMIZED, SW_SHOWNORMAL}) {
        const std::wstring report = childReport(work, show);
        DeleteFileW(report.c_str());
        SetEnvironmentVariableW(L"ZARVOK_WIN32_CHILD", report.c_str());
        const bool started = win32::startProgram(self, false, show, work);
        SetEnvironmentVariableW(L"ZARVOK_WIN32_CHILD", nullptr);
        check(started, "program started");
        const std::string seen = waitForFile(report);
        const std::string expected = std::to_string(show) + " " + utf8(fullPath(work)) + "\r\n";
        check(seen == expected, show == SW_SHOWMINIMIZED
                                    ? "started minimized (2) in the working folder"
                                    : "started normal (1) in the working folder");
        if (seen != expected) std::printf("  got: %s", seen.c_str());
    }
    check(!win32::startProgram(work + L"\\missing.exe", false, SW_SHOWNORMAL, work),
          "a missing program is reported as not started");
}

}  // namespace

int main() {
    const std::wstring childReportFile = environment(L"ZARVOK_WIN32_CHILD");
    if (!childReportFile.empty()) return runAsChild(childReportFile);

    std::printf("win32 checks running\n");
    std::fflush(stdout);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring work =
        fullPath(std::wstring(temp) + L"zarvok-win32-" + std::to_wstring(GetCurrentProcessId()));
    CreateDirectoryW(work.c_str(), nullptr);

    dropShadowIsOnTheWindowClass();
    onTopBandChangesInPlace();
    roundRegionClipsTheCorners();
    textInTheAnsiCodePage();
    batchFileRunsInTheWorkingFolder(work);
    programStartsWithItsShowState(work);

    // What the checks wrote; the folders go when they are empty.
    const std::wstring folder = batchFolder(work);
    DeleteFileW((folder + kEchoedName).c_str());
    DeleteFileW((folder + kBatchName).c_str());
    RemoveDirectoryW(folder.c_str());
    for (const int show : {SW_SHOWMINIMIZED, SW_SHOWNORMAL})
        DeleteFileW(childReport(work, show).c_str());
    RemoveDirectoryW(work.c_str());

    std::printf("%s\n", failures ? "win32 checks FAILED" : "win32 checks passed");
    return failures ? 1 : 0;
}
