# Wayland sessions: sway (headless) with and without Xwayland. The compositor runs as an
# ordinary user (E2E_USER, created when missing; sway refuses to run as root), as on a real
# desktop, and starts the launcher as a desktop's menu would.
need_tools sway swaymsg
user=${E2E_USER:-zarvok-e2e}
if [ "$(id -u)" -eq 0 ] && ! id "$user" >/dev/null 2>&1; then
  useradd --create-home --shell /bin/bash "$user"
fi
as_user() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u "$user" -- "$@"; else "$@"; fi
}
# That user must reach the launcher: where the build lies in a folder closed to others (under
# /root, say), the run takes a copy of the launcher folder.
if ! as_user test -x "$launcher_dir/zarvok-launcher"; then
  copy=$(mktemp -d /tmp/zarvok-e2e-launcher.XXXXXX)
  remove_at_end+=("$copy")
  cp -a "$launcher_dir" "$copy/"
  chmod -R a+rX "$copy"
  launcher_dir="$copy/launcher"
  echo "e2e: $run: $user cannot reach the build; runs a copy of the launcher folder"
fi
swaymsg_() { as_user env XDG_RUNTIME_DIR="$runtime" SWAYSOCK="$swaysock" swaymsg "$@"; }

# The launcher's window as sway sees it: "<shell> <pid> <X window id or 0>", once it shows.
sway_window_line() {
  swaymsg_ -t get_tree -r | /usr/bin/python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if node.get("name") == sys.argv[1] and node.get("visible"):
        print(node.get("shell"), node.get("pid"), node.get("window") or 0)
        break
' "$caption" || true
}
sway_window_shown() { [ -n "$(sway_window_line)" ]; }
sway_socket() {
  swaysock=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -n1) || true
  [ -n "$swaysock" ] && swaymsg_ -t get_version >/dev/null 2>&1
}

# Starts sway with Xwayland on or off ($1: enable or disable), runs the launcher in it and
# checks where its main window went ($2: xwayland or xdg_shell).
sway_session() {
  local xwayland=$1 expect=$2
  runtime=$(mktemp -d /tmp/zarvok-e2e-runtime.XXXXXX)
  remove_at_end+=("$runtime")  # a short path: the sockets' names must fit
  keep_at_end+=("$runtime/launcher.log")  # written as that user, who may not reach $out
  chown "$user" "$runtime" 2>/dev/null || true
  chmod 700 "$runtime"
  printf 'xwayland %s\noutput HEADLESS-1 resolution 1280x800\n' "$xwayland" >"$runtime/config"
  chmod 644 "$runtime/config"
  start_demo_server
  as_user env -i HOME="$(eval echo "~$user")" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$runtime" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$runtime/config" >"$out/sway.log" 2>&1 &
  sway_pid=$!
  pids+=("$sway_pid")
  swaysock=
  wait_until "sway's control socket (see $out/sway.log)" sway_socket
  # Started by the compositor, the launcher gets the session's environment (WAYLAND_DISPLAY,
  # and DISPLAY where Xwayland runs) as from a desktop's menu.
  swaymsg_ exec \
    "QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS='$engine_flags' \
     '$launcher_dir/zarvok-launcher' >'$runtime/launcher.log' 2>&1" >/dev/null
  wait_until "the main window in sway (see $out/launcher.log)" sway_window_shown
  local shell pid xid
  read -r shell pid xid < <(sway_window_line)
  launcher_pid=$pid
  [ "$shell" = "$expect" ] || fail "the main window is a $shell window, not $expect"
  echo "e2e: $run: the main window shows as a $shell window (X window $xid)"
  if [ "$expect" = xwayland ]; then
    local display
    display=$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^DISPLAY=//p')
    as_user xwininfo -display "$display" -id "$xid" >"$out/xwininfo.txt" 2>&1 ||
      fail "X server $display does not know window $xid"
    echo "e2e: $run: X server $display has it: $(grep -m1 'xwininfo' "$out/xwininfo.txt")"
  fi
  sleep 3  # the fade-in and the panes' loading
  # A close request, as the compositor sends it: the launcher fades out and ends.
  swaymsg_ "[pid=$pid] kill" >/dev/null
  launcher_running() { kill -0 "$launcher_pid" 2>/dev/null; }
  wait_while "the launcher after the close request" launcher_running
  echo "e2e: $run: ended after the close request"
  local warnings
  warnings=$(grep -ci 'opacity' "$runtime/launcher.log" || true)
  [ "$warnings" -eq 0 ] || fail "$warnings opacity warnings in $out/launcher.log"
  echo "e2e: $run: no opacity warnings in the launcher's output"
  swaymsg_ exit >/dev/null 2>&1 || true
  sway_running() { kill -0 "$sway_pid" 2>/dev/null; }
  wait_while "sway after its exit command" sway_running
}
