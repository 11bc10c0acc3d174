# The notification-area icon and the exit confirmation, with the mouse only.

# trayer's panel (tray_panel): it grows by one icon's width for each icon docked in it.
# Sets tx, ty, tw to the panel's place and width.
locate_tray() {
  read -r tx ty tw < <(xdotool getwindowgeometry --shell "$(tray_panel)" |
    awk -F= '/^X=/{x=$2}/^Y=/{y=$2}/^WIDTH=/{w=$2}END{print x, y, w}')
}
# Waits until the panel holds an icon (want=1) or none (want=0).
tray_holds() {
  locate_tray
  { [ "$1" = 1 ] && [ "$tw" -gt 8 ]; } || { [ "$1" = 0 ] && [ "$tw" -le 8 ]; }
}
wait_tray_icon() {
  if [ "$1" = 1 ]; then
    wait_until "an icon in trayer's panel" tray_holds 1
  else
    wait_until "trayer's panel without an icon" tray_holds 0
  fi
}
# Sets fx, fy to the exit confirmation's place, waiting for it.
locate_confirmation() {
  local id
  id=$(window_named '^系统提示$' "the exit confirmation")
  read -r fx fy < <(xdotool getwindowgeometry --shell "$id" | awk -F= '/^X=/{x=$2}/^Y=/{y=$2}END{print x, y}')
}
confirmation_shown() { xdotool search --onlyvisible --name '^系统提示$' >/dev/null 2>&1; }
wait_confirmation_gone() { wait_while "the exit confirmation" confirmation_shown; }
click_close_button() { locate_main; xdotool mousemove $((wx + 973)) $((wy + 10)) click 1; }
click_minimize_button() { locate_main; xdotool mousemove $((wx + 676)) $((wy + 32)) click 1; }
# A left double-click on the icon in the middle of the panel.
double_click_tray_icon() {
  locate_tray
  xdotool mousemove $((tx + tw / 2)) $((ty + 12)) click --repeat 2 --delay 80 1
}

wait_tray_icon 0

# 最小化到托盘: one icon, every window hidden.
click_minimize_button
wait_main hidden
wait_tray_icon 1
echo "e2e: minimized, icon in the tray (panel at $tx,$ty width $tw)"
shot 40-tray-icon
import -window root -crop 160x40+$((tx + tw - 160))+$((ty - 8)) "$out/40-tray-icon-closeup.png"

# Single left and right clicks on the icon do nothing.
locate_tray
xdotool mousemove $((tx + tw / 2)) $((ty + 12)) click 1; sleep 0.6
xdotool click 3; sleep 0.6
main_shown && { echo "e2e: a single click on the icon restored the window" >&2; exit 1; }
wait_tray_icon 1

# A left double-click brings the main window back and takes the icon out.
double_click_tray_icon
wait_main shown
wait_tray_icon 0
sleep 0.5
echo "e2e: restored by a double-click on the icon; the icon is gone"
shot 41-restored-from-tray

# The exit confirmation from the close button; "×" closes it.
click_close_button
locate_confirmation
shot 42-exit-confirmation
xdotool mousemove $((fx + 375)) $((fy + 12)) click 1
wait_confirmation_gone
main_shown
echo "e2e: × closed the exit confirmation"

# A press on the question drags it; 隐藏游戏 hides everything into the icon.
click_close_button
locate_confirmation
xdotool mousemove $((fx + 150)) $((fy + 80)) mousedown 1
for d in 20 40 60; do xdotool mousemove $((fx + 150 + d)) $((fy + 80 + d / 2)); sleep 0.1; done
xdotool mouseup 1; sleep 0.3
old_fx=$fx
confirmation_moved() { locate_confirmation; [ "$fx" -gt "$old_fx" ]; }
wait_until "the confirmation dragged by its question" confirmation_moved
echo "e2e: the confirmation moved by its question to $fx,$fy"
xdotool mousemove $((fx + 332)) $((fy + 152)) click 1
wait_main hidden
wait_tray_icon 1
wait_confirmation_gone
shot 43-hidden-by-confirmation
double_click_tray_icon
wait_main shown
wait_tray_icon 0
sleep 0.5
confirmation_shown && { echo "e2e: the confirmation came back with the restore" >&2; exit 1; }
echo "e2e: 隐藏游戏 hid into the icon; the restore shows the main window only"

end_trayer() {
  for p in "${pids[@]}"; do
    if [ "$(ps -o comm= -p "$p" 2>/dev/null)" = trayer ]; then kill "$p"; fi
  done
}

# The tray host ends while the launcher sits in it: the main window comes back by itself
# within a few seconds, and the next minimize puts a fresh icon into the next tray.
click_minimize_button
wait_main hidden
wait_tray_icon 1
end_trayer
wait_until "the main window back after the tray ended" main_shown
sleep 0.5
shot 46-tray-ended-main-back
echo "e2e: the tray ended while minimized; the main window came back by itself"
start_trayer
sleep 1
click_minimize_button
wait_main hidden
wait_tray_icon 1
shot 47-fresh-icon-in-new-tray
double_click_tray_icon
wait_main shown
wait_tray_icon 0
sleep 0.5
echo "e2e: a fresh icon in the new tray; its double-click restored"

# Without a tray host the minimize keeps the main window reachable and says why.
end_trayer
sleep 1
click_minimize_button
message=$(window_named '^Zarvok简洁登陆器$' "the message that there is no tray")
sleep 0.5
shot 44-no-tray-message
main_shown || { echo "e2e: without a tray the main window went away" >&2; exit 1; }
timeout "$limit" xdotool windowactivate --sync "$message" key Return ||
  fail "the message that there is no tray never became the active window"
sleep 0.3
wait_main shown
sleep 0.5
shot 45-no-tray-back
echo "e2e: without a tray the main window stayed reachable"

start_trayer
sleep 1
locate_main
