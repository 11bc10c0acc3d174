# A D-Bus panel (StatusNotifierItem): Xfce's panel on a session bus of its own, with a second
# run of the launcher. Such a panel sends an activation for a left click and never a
# double-click; the activation brings the main window back, and the panel ending while the
# launcher sits in it brings the main window back by itself. Sourced by scripts/e2e after the
# first run has ended (the X11 tray is still there; Qt prefers the D-Bus panel).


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
start_xfce_panel() {
  xfce4-panel --disable-wm-check >>"$out/xfce4-panel.log" 2>&1 &
  xfce_panel_pid=$!
  pids+=("$xfce_panel_pid")
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
      org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null |
      grep -q 'boolean true' && return 0
    sleep 0.1
  done
  echo "e2e: Xfce's panel did not take the D-Bus notification area" >&2
  return 1
}
wait_panel_items() {  # count
  for _ in $(seq 100); do [ "$(panel_items)" = "$1" ] && return 0; sleep 0.1; done
  echo "e2e: the D-Bus panel holds $(panel_items) icons, expected $1" >&2
  return 1
}
# Sets px, py to the panel's place (its only plugin, the notification area, is at its left).
locate_xfce_panel() {
  local id
  id=$(xdotool search --onlyvisible --class xfce4-panel 2>/dev/null | head -n1)
  read -r px py < <(xdotool getwindowgeometry --shell "$id" |
    awk -F= '/^X=/{x=$2}/^Y=/{y=$2}END{print x, y}')
}

start_xfce_panel
"$launcher_dir/zarvok-launcher" >"$out/launcher-dbus.log" 2>&1 &
launcher_pid=$!
pids+=("$launcher_pid")
[ -n "$(find_main)" ] || { echo "e2e: no main window in the D-Bus run" >&2; exit 1; }
sleep 3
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
for _ in $(seq 100); do main_shown && break; sleep 0.1; done
main_shown || { echo "e2e: the main window did not come back when the D-Bus panel ended" >&2; exit 1; }
sleep 0.5
shot 92-dbus-panel-ended-main-back
echo "e2e: Xfce's panel ended while minimized; the main window came back by itself"

wmctrl -c 'Zarvok简洁登陆器V1.1'
for _ in $(seq 100); do kill -0 "$launcher_pid" 2>/dev/null || break; sleep 0.1; done
wait "$launcher_pid" && echo "e2e: the D-Bus run closed by the system close request"
