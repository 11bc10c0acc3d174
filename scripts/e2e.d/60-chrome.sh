# The title row with the mouse only: dragging, the close button, the icon buttons and the
# on-top switch through the settings panel.

# Waits for a shown window titled exactly $1; sets did, dx, dy.
locate_window() {
  did=$(window_named "^$1\$" "the window $1")
  read -r dx dy < <(xdotool getwindowgeometry --shell "$did" | awk -F= '/^X=/{x=$2}/^Y=/{y=$2}END{print x, y}')
}
window_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
wait_window_gone() { wait_while "the window $1" window_shown "$1"; }
close_button_shot() { import -window root -crop 140x36+$((wx + 880))+"$wy" "$out/$1.png"; }
# Whether window $1 lies above window $2 in the window manager's stacking order.
stacked_above() {
  xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk -v a="$(printf 0x%x "$1")" -v b="$(printf 0x%x "$2")" \
    '{for (i = 3; i <= NF; i++) { if ($i == a) pa = i; if ($i == b) pb = i } } END { exit !(pa > pb) }'
}

# A drag with the right button on the bare title row moves the window; the title label
# drags it back with the left button.
locate_main
start_x=$wx; start_y=$wy
xdotool mousemove $((wx + 500)) $((wy + 10)) mousedown 3
for d in 20 40 60 80 100; do xdotool mousemove $((wx + 500 + d)) $((wy + 10 + d / 2)); sleep 0.1; done
xdotool mouseup 3; sleep 0.5
moved_right() { locate_main; [ $((wx - start_x)) -ge 60 ]; }
wait_until "the main window moved by the right-button drag" moved_right
echo "e2e: right-button drag moved the main window from $start_x,$start_y to $wx,$wy"
shot 60-dragged-right-button
xdotool mousemove $((wx + 150)) $((wy + 8)) mousedown 1
for d in 20 40 60 80 100; do xdotool mousemove $((wx + 150 - d)) $((wy + 8 - d / 2)); sleep 0.1; done
xdotool mouseup 1; sleep 0.5
locate_main
echo "e2e: dragged back by the title label to $wx,$wy"
# A drag from the tab strip's band under the tool row leaves the window where it is.
start_x=$wx; start_y=$wy
xdotool mousemove $((wx + 240)) $((wy + 44)) mousedown 1
for d in 20 40 60; do xdotool mousemove $((wx + 240 + d)) $((wy + 44 + d)); sleep 0.1; done
xdotool mouseup 1; sleep 0.5
locate_main
[ "$wx,$wy" = "$start_x,$start_y" ] || { echo "e2e: a drag on the tab strip moved the window" >&2; exit 1; }
echo "e2e: a drag on the tab strip left the window at $wx,$wy"

# The close button's looks: hover, pressed; over the bare background it is normal again.
xdotool mousemove $((wx + 500)) $((wy + 10)); sleep 0.2
close_button_shot 61-close-normal
xdotool mousemove $((wx + 970)) $((wy + 10)); sleep 0.2
xdotool mousemove $((wx + 973)) $((wy + 10)); sleep 0.3
close_button_shot 62-close-hover
xdotool mousedown 1; sleep 0.3
close_button_shot 63-close-pressed
xdotool mouseup 1
locate_window '系统提示'
shot 64-close-button-confirmation
xdotool mousemove $((wx + 973)) $((wy + 10)) click 1; sleep 0.5  # a second click: still one
[ "$(xdotool search --onlyvisible --name '^系统提示$' | wc -l)" = 1 ] ||
  { echo "e2e: the close button opened a second confirmation" >&2; exit 1; }
locate_window '系统提示'
xdotool mousemove $((dx + 375)) $((dy + 12)) click 1
wait_window_gone '系统提示'
xdotool mousemove $((wx + 500)) $((wy + 10)); sleep 0.3
close_button_shot 65-close-normal-again

# The sheet opens the about box; its "×" closes it.
xdotool mousemove $((wx + 928)) $((wy + 8)) click 1
locate_window '关于'
sleep 0.3
shot 66-about
xdotool mousemove $((dx + 375)) $((dy + 12)) click 1
wait_window_gone '关于'

# The bubble opens the feedback dialog; typed text shows; its "×" closes it.
xdotool mousemove $((wx + 864)) $((wy + 8)) click 1
locate_window '意见反馈'
xdotool mousemove $((dx + 150)) $((dy + 72)) click 1 type 'pane 2 lags'
xdotool mousemove $((dx + 150)) $((dy + 105)) click 1 type 'The second pane stutters after an hour.'
sleep 0.3
shot 67-feedback
xdotool mousemove $((dx + 375)) $((dy + 12)) click 1
wait_window_gone '意见反馈'

# The gear opens the settings panel: 窗体前置 and 确定 keep the main window above another
# window raised over it; clearing it and 确定 again let the other window come above.
other_window() {
  xmessage -geometry +$((wx + 200))+$((wy + 150)) -name zarvok-e2e-other 'another window' &
  other_pid=$!
  other=$(window_matching "the other program's window (xmessage)" --onlyvisible --classname zarvok-e2e-other)
}
# Clicks the gear; sets panel to the settings panel's window, or to nothing after the limit.
open_panel() {
  xdotool mousemove $((wx + 896)) $((wy + 8)) click 1
  panel=""
  local deadline=$((SECONDS + limit))
  while [ "$SECONDS" -lt "$deadline" ]; do
    panel=$(xdotool search --onlyvisible --name '^设置面板$' | head -n1 || true)
    [ -n "$panel" ] && break
    sleep 0.1
  done
  [ -n "$panel" ]
}
# Toggles 窗体前置 in the open panel, then closes it with 确定 (ok) or 取消 (cancel).
toggle_on_top_then() {
  local button=324
  [ "$1" = cancel ] && button=428
  locate_window '设置面板'
  sleep 0.3
  # The panel shows the page it was left on: 常规设置 first.
  xdotool mousemove $((dx + 89)) $((dy + 84)) click 1; sleep 0.3
  xdotool mousemove $((dx + 223)) $((dy + 88)) click 1; sleep 0.2
  xdotool mousemove $((dx + button)) $((dy + 396)) click 1
  wait_window_gone '设置面板'
}
if open_panel; then
  shot 68-settings-panel
  toggle_on_top_then ok  # ticked
  other_window
  xdotool windowactivate "$other"; sleep 0.5
  shot 69-on-top-over-other
  wait_until "the main window above a raised window after 确定 with 窗体前置" stacked_above "$win" "$other"
  echo "e2e: after 确定 with 窗体前置 the main window stays above a raised window"
  kill "$other_pid"
  # 窗体前置 cleared and the panel closed with 取消: the window stays on top, and the about
  # box and the feedback dialog, which the box now lets through, open above it.
  open_panel
  toggle_on_top_then cancel
  for dialog in 关于:928 意见反馈:864; do
    name=${dialog%%:*}
    xdotool mousemove $((wx + ${dialog##*:})) $((wy + 8)) click 1
    locate_window "$name"
    sleep 0.5
    shot "69-$name-over-topmost-main"
    wait_until "$name above the main window kept on top" stacked_above "$did" "$win"
    xdotool mousemove $((dx + 375)) $((dy + 12)) click 1
    wait_window_gone "$name"
  done
  echo "e2e: with 窗体前置 cleared but not applied, 关于 and 意见反馈 open above the main window"
  open_panel
  toggle_on_top_then cancel  # ticked again, as 确定 left it
  open_panel
  shot 70-settings-over-topmost-main
  toggle_on_top_then ok  # cleared
  other_window
  xdotool windowactivate "$other"; sleep 0.5
  shot 71-not-on-top
  wait_until "a raised window above the main window after 确定 without 窗体前置" stacked_above "$other" "$win"
  echo "e2e: after 确定 without 窗体前置 a raised window comes above the main window"
  kill "$other_pid"
  timeout "$limit" xdotool windowactivate --sync "$win" ||
    fail "the main window never became the active window"
  sleep 0.3
elif [ "${E2E_ALLOW_NO_PANEL:-0}" = 1 ]; then
  echo "e2e: no settings panel window titled 设置面板; the on-top switch is left out"
  shot 68-gear-without-panel
  active=$(xdotool getactivewindow)
  if [ "$active" != "$win" ]; then wmctrl -i -c "$(printf 0x%x "$active")"; fi
  sleep 0.5
else
  echo "e2e: the gear opened no settings panel titled 设置面板" >&2
  exit 1
fi
locate_main
