# The X11 desktop: Xvfb with a window manager (openbox) and a tray host (trayer). The launcher
# runs against the demo page and is worked with xdotool through the numbered parts, which leave
# their screenshots under numbered names; then a system close request ends it.
need_tools Xvfb xdpyinfo openbox trayer xdotool wmctrl xprop xmessage import
start_xvfb 1280x800
start_openbox
start_trayer
start_demo_server
start_launcher launcher

find_main >/dev/null
sleep 3  # fade-in and the demo page loading in the hidden panes
locate_main
size=$(xdotool getwindowgeometry "$win" | awk '/Geometry/{print $2}')
echo "e2e: main window at $wx,$wy size $size, title: $(xdotool getwindowname "$win")"
shot 01-started

# The steps, in order. Each starts and ends with the main window shown (locate_main tells
# where it is) and leaves its screenshots under numbered names.
# E2E_PARTS picks some of them by their number, e.g. E2E_PARTS='[15]0*'.
for part in scripts/e2e.d/${E2E_PARTS:-[0-9]*}.sh; do
  # shellcheck source=/dev/null
  source "$part"
done

# A system close request: the window fades out and the launcher ends.
wmctrl -c "$caption"
launcher_running() { kill -0 "$launcher_pid" 2>/dev/null; }
wait_while "the launcher after the close request" launcher_running
wait "$launcher_pid" || fail "the launcher ended with exit code $? after the close request"
echo "e2e: closed by the system close request, exit code 0"
