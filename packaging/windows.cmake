# Windows: the launcher folder made ready to run, and its installer, built by
# `cpack -G NSIS` (README, "Windows"). Included from CMakeLists.txt in place of the Debian
# package.
#
#   %LOCALAPPDATA%\Programs\Zarvok Launcher\   the launcher folder as the build lays it out,
#                                               with Qt, its web engine, libcurl and the
#                                               compiler's run-time libraries beside the programs
#   Start menu: Zarvok简洁登陆器                 starts zarvok-launcher.exe in that folder
#
# The installer's script is windows/NSIS.template.in.

# Qt and its web engine (QtWebEngineProcess.exe, resources, plugins) into the launcher folder,
# and the other libraries the programs load (libcurl and what it needs). After every build, so
# that build\launcher\ runs as it is.
find_program(ZARVOK_WINDEPLOYQT windeployqt REQUIRED
             HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${QT6_INSTALL_PREFIX}/bin")
set(_programs "$<TARGET_FILE:zarvok-launcher>")
if(TARGET SnapShot)
    list(APPEND _programs "$<TARGET_FILE:SnapShot>")
endif()
add_custom_target(zarvok_deploy ALL
    COMMAND "${ZARVOK_WINDEPLOYQT}" $<IF:$<CONFIG:Debug>,--debug,--release>
            --no-compiler-runtime --dir "${ZARVOK_LAUNCHER_DIR}" ${_programs}
    COMMAND "${CMAKE_COMMAND}" -E
            $<IF:$<BOOL:$<TARGET_RUNTIME_DLLS:zarvok-launcher>>,copy_if_different,true>
            $<TARGET_RUNTIME_DLLS:zarvok-launcher> "${ZARVOK_LAUNCHER_DIR}"
    COMMENT "Putting Qt and the other libraries into the launcher folder"
    COMMAND_EXPAND_LISTS
    VERBATIM)
add_dependencies(zarvok_deploy zarvok-launcher)
if(TARGET SnapShot)
    add_dependencies(zarvok_deploy SnapShot)
endif()

# The installer takes the launcher folder whole; the compiler's run-time libraries go beside the
# programs, so that a player needs no separate run-time installation.
install(DIRECTORY "${ZARVOK_LAUNCHER_DIR}/" DESTINATION .
        PATTERN "xtql.bat" EXCLUDE)
set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
include(InstallRequiredSystemLibraries)

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME ZarvokLauncher)
set(CPACK_PACKAGE_VENDOR "Zarvok launcher developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "launcher for the browser game Zarvok")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Zarvok Launcher")
set(CPACK_PACKAGE_FILE_NAME "zarvok-launcher-${PROJECT_VERSION}-win64")
set(CPACK_NSIS_DISPLAY_NAME "Zarvok简洁登陆器")
# The launcher's own icon, drawn by the asset renderer (assets/manifest.txt).
set(CPACK_NSIS_MUI_ICON "${ZARVOK_LAUNCHER_DIR}/images/icon.ico")
# Our own installer script (CPack looks for NSIS.template.in on the module path).
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_SOURCE_DIR}/windows")
include(CPack)
