# zarvok_add_test(NAME name SOURCES files... [LIBS libs...] [WEBENGINE] [XSERVER]
#                 [ENVIRONMENT k=v...] [TIMEOUT seconds] [RUN_UNDER command...])
# zarvok_add_test(NAME name PROGRAM test [WEBENGINE] [XSERVER] [ENVIRONMENT k=v...] ...)
#                 [ARGS test arguments...]
# Builds one Qt Test executable (or, with PROGRAM, takes one built already, to run it once
# more in another environment) and registers it with CTest. Tests run on the offscreen
# platform, XSERVER tests on an X server of their own (on Windows, which has none, they are
# neither built nor registered); WEBENGINE tests also get the sandbox switched off (the runs are
# as root) and software rendering. RUN_UNDER names a command that runs the test program (its
# last argument), e.g. one that gives it a session bus of its own.
set(ZARVOK_TEST_XVFB_FROM 99 CACHE STRING "The first X display number test X servers try")
function(zarvok_add_test)
    cmake_parse_arguments(T "WEBENGINE;XSERVER" "NAME;TIMEOUT;PROGRAM" "SOURCES;LIBS;ENVIRONMENT;RUN_UNDER;ARGS"
                          ${ARGN})
    if(T_XSERVER AND WIN32)
        return()  # what it checks is the X11 window; Windows has no X server to run it on
    endif()
    if(T_PROGRAM)
        set(program ${T_PROGRAM})
    else()
        set(program ${T_NAME})
        add_executable(${T_NAME} ${T_SOURCES})
        set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                   "${CMAKE_BINARY_DIR}/tests")
        target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
        target_include_directories(${T_NAME} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
        target_compile_definitions(${T_NAME} PRIVATE
            ZARVOK_LAUNCHER_DIR="${ZARVOK_LAUNCHER_DIR}"
            ZARVOK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
        if(TARGET zarvok_assets)
            add_dependencies(${T_NAME} zarvok_assets)
        endif()
    endif()
    set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8")
    if(T_XSERVER)
        # On an X server of its own (xvfb-run picks a free display), for what only a real
        # display server shows. Started ten displays above RUN_UNDER's own servers, so two
        # tests running side by side never reach for the same display.
        math(EXPR first "${ZARVOK_TEST_XVFB_FROM} + 10")
        set(T_RUN_UNDER ${T_RUN_UNDER} xvfb-run -a -n ${first} -s "-screen 0 1280x800x24 -nolisten tcp")
        set(env "QT_QPA_PLATFORM=xcb" "LC_ALL=C.UTF-8")
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_RUN_UNDER} $<TARGET_FILE:${program}> ${T_ARGS})
    if(T_WEBENGINE)
        list(APPEND env "QTWEBENGINE_DISABLE_SANDBOX=1"
             "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --disable-background-networking --disable-component-update"
             "ZARVOK_TEST_WEBENGINE=1")
    endif()
    # The test's own environment last: it wins over the defaults above.
    list(APPEND env ${T_ENVIRONMENT})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT})
    if(T_WEBENGINE)
        # One web engine at a time: each starts its own renderer processes.
        set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK webengine)
    endif()
endfunction()
