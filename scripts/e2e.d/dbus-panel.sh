# A D-Bus panel (StatusNotifierItem): Xfce's panel on a session bus of its own, with a second
# run of the launcher. Such a panel sends an activation for a left click and never a
# double-click; the activation brings the main window back, and the panel ending while the
# launcher sits in it brings the main window back by itself. A panel that answers nothing does
# not hold the minimize back. An X11 tray (trayer) is there too: the launcher takes the D-Bus
# panel.
need_tools Xvfb xdpyinfo openbox trayer xdotool wmctrl import dbus-launch dbus-send xfce4-panel
start_xvfb 1280x800
start_openbox
start_trayer
start_demo_server

xfce_home="$out/xfce-config"
mkdir -p "$xfce_home/xfce4/xfconf/xfce-perchannel-xml" "$out/xdg-runtime"
cp scripts/e2e.d/xfce4-panel/xfce4-panel.xml "$xfce_home/xfce4/xfconf/xfce-perchannel-xml/"
chmod 700 "$out/xdg-runtime"
export XDG_CONFIG_HOME="$xfce_home" XDG_RUNTIME_DIR="$out/xdg-runtime"
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")

# The icons the panel's watcher holds, one per line.
panel_items() {
  dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:RegisteredStatusNotifierItems 2>/dev/null | grep -c 'string "' || true
}
watcher_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null |
    grep -q 'boolean true'
}
start_xfce_panel() {
  xfce4-panel --disable-wm-check >>"$out/xfce4-panel.log" 2>&1 &
  xfce_panel_pid=$!
  pids+=("$xfce_panel_pid")
  wait_until "Xfce's panel's D-Bus notification area (org.kde.StatusNotifierWatcher)" watcher_owned
}
panel_holds() { [ "$(panel_items)" = "$1" ]; }
wait_panel_items() {  # count
  wait_until "the D-Bus panel holding $1 icons" panel_holds "$1"
}
# Sets px, py to the panel's place (its only plugin, the notification area, is at its left).
locate_xfce_panel() {
  local id
  id=$(window_matching "Xfce's panel's window" --onlyvisible --class xfce4-panel)
  read -r px py < <(xdotool getwindowgeometry --shell "$id" |
    awk -F= '/^X=/{x=$2}/^Y=/{y=$2}END{print x, y}')
}

start_xfce_panel
start_launcher launcher
find_main >/dev/null
sleep 3
locate_main

# The panel answers nothing (a loaded desktop) at the first 最小化到托盘: the main window hides
# all the same, while the panel still answers nothing, and the icon shows once it goes on.
# The notification area runs in a process of its own (the systray plugin's), which holds the
# watcher's name; both it and the panel are stopped.
watcher_pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
  org.freedesktop.DBus.GetConnectionUnixProcessID string:org.kde.StatusNotifierWatcher |
  awk '/uint32/{print $2}')
[ -n "$watcher_pid" ] || fail "no process for Xfce's notification area"
kill -STOP "$watcher_pid" "$xfce_panel_pid"
xdotool mousemove $((wx + 676)) $((wy + 32)) click 1
limit=8 wait_main hidden
echo "e2e: minimized while Xfce's notification area ($(ps -o comm= -p "$watcher_pid")) answered nothing"
kill -CONT "$watcher_pid" "$xfce_panel_pid"
wait_panel_items 1
sleep 1
locate_xfce_panel
shot 89-dbus-panel-icon-after-stop
import -window root -crop 200x40+$px+$((py - 8)) "$out/89-dbus-panel-icon-after-stop-closeup.png"
xdotool mousemove $((px + 13)) $((py + 13)) click 1
wait_main shown
wait_panel_items 0
echo "e2e: the icon came once the panel went on; its left click restored the main window"
sleep 1
locate_main

# 最小化到托盘: the icon goes onto the D-Bus panel.
xdotool mousemove $((wx + 676)) $((wy + 32)) click 1
wait_main hidden
wait_panel_items 1
sleep 1
locate_xfce_panel
shot 90-dbus-panel-icon
import -window root -crop 200x40+$px+$((py - 8)) "$out/90-dbus-panel-icon-closeup.png"
echo "e2e: minimized; the icon is on Xfce's D-Bus panel (panel at $px,$py)"

# The panel's left click is its activation: the main window comes back, the icon goes.
xdotool mousemove $((px + 13)) $((py + 13)) click 1
wait_main shown
wait_panel_items 0
sleep 0.5
shot 91-dbus-panel-restored
echo "e2e: a left click on the D-Bus panel's icon restored the main window; the icon is gone"

# The panel ends while the launcher sits in it: the main window comes back by itself.
locate_main
xdotool mousemove $((wx + 676)) $((wy + 32)) click 1
wait_main hidden
wait_panel_items 1
kill "$xfce_panel_pid"
wait_until "the main window back after the D-Bus panel ended" main_shown
sleep 0.5
shot 92-dbus-panel-ended-main-back
echo "e2e: Xfce's panel ended while minimized; the main window came back by itself"

wmctrl -c "$caption"
launcher_running() { kill -0 "$launcher_pid" 2>/dev/null; }
wait_while "the launcher after the close request" launcher_running
wait "$launcher_pid" || fail "the launcher ended with exit code $? after the close request"
echo "e2e: the D-Bus run closed by the system close request"
