@echo off
rem Clears the Internet Explorer cache (Temporary Internet Files) of the current user.
rem Started minimized by the Zarvok launcher; ends by itself.
title IE cache cleaner
echo Clearing the Internet Explorer cache, please wait...

rem Internet Explorer's own clean-up; 8 selects the temporary Internet files only, so
rem cookies, history and saved passwords stay.
RunDll32.exe InetCpl.cpl,ClearMyTracksByProcess 8

rem What is left in the cache folders (locked files are skipped): Windows 8 and later,
rem Windows Vista and 7, Windows XP. A variable that is not set leaves its folder alone.
if defined LOCALAPPDATA call :clear "%LOCALAPPDATA%\Microsoft\Windows\INetCache"
if defined LOCALAPPDATA call :clear "%LOCALAPPDATA%\Microsoft\Windows\Temporary Internet Files"
if defined USERPROFILE call :clear "%USERPROFILE%\Local Settings\Temporary Internet Files"
exit /b 0

rem Empties one cache folder and keeps the folder itself.
:clear
if not exist "%~1\" exit /b 0
del /f /s /q /a "%~1\*.*" >nul 2>nul
for /d %%d in ("%~1\*") do rd /s /q "%%~d" >nul 2>nul
exit /b 0
