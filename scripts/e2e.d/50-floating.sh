# The floating window: floating mode, a drag, the menu, the ways back, and the window over
# another one.

# Sets fx, fy, fw, fh to the floating window's place and size on the screen.
locate_floating() {
  read -r fx fy fw fh < <(xdotool getwindowgeometry --shell "$fwin" |
    awk -F= '/^X=/{x=$2}/^Y=/{y=$2}/^WIDTH=/{w=$2}/^HEIGHT=/{h=$2}END{print x, y, w, h}')
}
floating_shown() { xdotool search --onlyvisible --name 'Zarvok悬浮窗口' >/dev/null 2>&1; }
# Waits up to the run's limit for "$@" to succeed; says whether it did.
wait_for() {
  local deadline=$((SECONDS + limit))
  until "$@"; do [ "$SECONDS" -lt "$deadline" ] || return 1; sleep 0.1; done
}
# Right-clicks the middle of the floating window; the menu opens at the pointer.
open_floating_menu() {
  xdotool mousemove $((fx + fw / 2)) $((fy + fh / 2)) click 3; sleep 0.6
}

# 悬浮模式 (Command10 at 808,24 57x17 in the window).
xdotool mousemove $((wx + 836)) $((wy + 32)) click 1
fwin=$(window_named 'Zarvok悬浮窗口' "the floating window after 悬浮模式")
sleep 0.5
locate_floating
wait_while "the main window after 悬浮模式" main_shown
echo "e2e: floating window at $fx,$fy size ${fw}x$fh;" \
  "$(xprop -id "$fwin" _NET_WM_WINDOW_TYPE _NET_WM_STATE 2>/dev/null | tr '\n' ' ')"
shot 50-floating-mode

# Drag with the left button from the middle; the grabbed point stays under the pointer.
gx=$((fx + fw / 2)); gy=$((fy + fh / 2))
xdotool mousemove "$gx" "$gy" mousedown 1
for step in 1 2 3 4 5 6; do xdotool mousemove $((gx - step * 50)) $((gy + step * 40)); sleep 0.1; done
xdotool mouseup 1; sleep 0.3
expect_x=$((fx - 300)); expect_y=$((fy + 240))
locate_floating
echo "e2e: dragged the floating window to $fx,$fy (pointer moved by -300,+240: $expect_x,$expect_y)"
shot 51-floating-dragged

# The menu: Escape closes it without an action; then 小工具 with its submenu open.
open_floating_menu
xdotool key Escape; sleep 0.3
floating_shown && ! main_shown || fail "Escape on the menu left floating mode"
echo "e2e: Escape closed the menu, still floating"
open_floating_menu
read -r mx my < <(xdotool getmouselocation --shell | awk -F= '/^X=/{x=$2}/^Y=/{y=$2}END{print x, y}')
xdotool mousemove $((mx + 40)) $((my + 12)); sleep 1  # onto 小工具: its submenu opens
shot 52-floating-menu-tools
# 清理IE缓存 from the submenu: the message stands by the floating window, which stays.
xdotool key Escape Escape; sleep 0.3
open_floating_menu
xdotool key Down Right Down Return
wait_message "the message of 清理IE缓存 from the menu"
shot 53-floating-ie-cache-message
xdotool key Return; sleep 0.5
floating_shown && ! main_shown || fail "清理IE缓存 from the menu left floating mode"
echo "e2e: 清理IE缓存 kept floating mode"
open_floating_menu
# 返回主界面: down past the separator.
xdotool key Down Down Return; sleep 0.8
wait_for main_shown && ! floating_shown || fail "返回主界面 did not bring the main window back"
echo "e2e: 返回主界面 brought the main window back"
shot 54-back-to-main

# Floating mode again: the window comes back where it was left.
left_x=$fx; left_y=$fy
locate_main
xdotool mousemove $((wx + 836)) $((wy + 32)) click 1
wait_for floating_shown || fail "no floating window after 悬浮模式"
sleep 0.5
locate_floating
echo "e2e: floating again at $fx,$fy (left at $left_x,$left_y)"

# Over another window: a message window opened right under it, and still below it.
xmessage -geometry 420x160+$((fx - 160))+$((fy - 30)) \
  "Another program's window: the floating window stays above it." >/dev/null 2>&1 &
xmsg=$!
window_matching "the other program's window (xmessage)" --onlyvisible --classname xmessage >/dev/null
sleep 0.5
xdotool mousemove $((fx + fw / 2)) $((fy + fh / 2)); sleep 0.2
centre_win=$(xdotool getmouselocation --shell | awk -F= '/^WINDOW=/{print $2}')
xdotool mousemove $((fx + 1)) $((fy + 1)); sleep 0.2  # a corner pixel with alpha 0
corner_win=$(xdotool getmouselocation --shell | awk -F= '/^WINDOW=/{print $2}')
xdotool mousemove $((fx - 100)) $((fy + 60)); sleep 0.2  # on the message window only
below_win=$(xdotool getmouselocation --shell | awk -F= '/^WINDOW=/{print $2}')
if [ "$corner_win" = "$below_win" ] && [ "$centre_win" != "$below_win" ]; then
  echo "e2e: a press on an alpha-0 corner reaches the window below; the middle is the floating window"
else
  fail "under the pointer: middle $centre_win, alpha-0 corner $corner_win, window below $below_win"
fi
shot 55-floating-over-window
kill "$xmsg" 2>/dev/null || true; wait "$xmsg" 2>/dev/null || true
sleep 0.3

# 不显示悬浮窗口: into the notification area, back by a double-click on the tray icon.
tray_width() {
  local t
  t=$(xdotool search --onlyvisible --class trayer 2>/dev/null | head -n1) || return 1
  [ -n "$t" ] || return 1
  xdotool getwindowgeometry --shell "$t" | awk -F= '/^WIDTH=/{print $2}'
}
tray_before=$(tray_width || echo 0)
open_floating_menu
xdotool key Down Down Down Return; sleep 1
wait_while "the floating window after 不显示悬浮窗口" floating_shown
tray_grew() { [ "$(tray_width || echo 0)" -gt "${tray_before:-0}" ]; }
wait_for tray_grew || true
if ! main_shown && tray_grew; then
  tray_win=$(xdotool search --onlyvisible --class trayer 2>/dev/null | head -n1)
  read -r tx ty tw th < <(xdotool getwindowgeometry --shell "$tray_win" |
    awk -F= '/^X=/{x=$2}/^Y=/{y=$2}/^WIDTH=/{w=$2}/^HEIGHT=/{h=$2}END{print x, y, w, h}')
  shot 56-hidden-to-tray
  xdotool mousemove $((tx + tw / 2)) $((ty + th / 2)) click --repeat 2 --delay 80 1
  wait_for main_shown || fail "a double-click on the tray icon did not bring the main window back"
  echo "e2e: tray icon double-click brought the main window back"
elif main_shown; then
  fail "不显示悬浮窗口 brought the main window back instead of an icon in trayer's panel"
else
  fail "no tray icon and no main window after 不显示悬浮窗口"
fi
sleep 0.5
shot 57-main-again
locate_main

# The window manager's close on the floating window leads back like 返回主界面.
xdotool mousemove $((wx + 836)) $((wy + 32)) click 1
wait_for floating_shown || fail "no floating window after 悬浮模式"
sleep 0.5
wmctrl -c 'Zarvok悬浮窗口'
if wait_for main_shown && ! floating_shown; then
  echo "e2e: the window manager's close on the floating window brought the main window back"
else
  fail "after the close request on the floating window the main window is not shown"
fi
sleep 0.5
shot 58-floating-closed-main-back
locate_main
