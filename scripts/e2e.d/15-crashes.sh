# Pages that keep crashing, and presses that end before the window manager takes the pointer.
# Pane 1 is open on tab 玩家1, pane 2 closed.

# Ends every page's render process of the launcher (the children of the engine's zygote).
end_pages() {
  local zygote page
  for zygote in $(pgrep -P "$launcher_pid" -f 'QtWebEngineProcess'); do
    grep -q -- '--no-zygote-sandbox' "/proc/$zygote/cmdline" 2>/dev/null && continue
    for page in $(pgrep -P "$zygote"); do kill -9 "$page" 2>/dev/null || true; done
  done
}
# Fails when the main window is no longer at $wx,$wy.
same_place() {
  local x=$wx y=$wy
  locate_main
  [ "$wx,$wy" = "$x,$y" ] || { echo "e2e: $1 moved the main window from $x,$y to $wx,$wy" >&2; exit 1; }
}

for _ in 1 2 3 4 5 6; do end_pages; sleep 1.5; done
sleep 3
shot 15-pages-crashed
locate_main
pane_x=$((wx + 24)); pane_y=$((wy + 48))
# Where pane 1's 开启 lies: the pane is open on the launcher's page for a stopped game, which
# takes the click.
xdotool mousemove $((pane_x + 490)) $((pane_y + 278)) click 1; sleep 0.3
xdotool mousemove $((pane_x + 300)) $((pane_y + 200)); sleep 0.5
same_place "a click on the crashed pane"
# Tab 玩家2: its 开启 opens the pane.
xdotool mousemove $((wx + 16 + 60)) $((wy + 24 + 12)) click 1; sleep 0.5
xdotool mousemove $((pane_x + 200)) $((pane_y + 100)); sleep 0.2
xdotool mousemove $((pane_x + 490)) $((pane_y + 278)); sleep 0.3
xdotool click 1; sleep 0.3
xdotool mousemove $((pane_x + 300)) $((pane_y + 200)); sleep 0.5
same_place "开启 on the crashed pane 2"
shot 16-pane2-opened-after-crashes
# A quick click on the bare title row: the window does not follow the pointer afterwards.
xdotool mousemove $((wx + 500)) $((wy + 10)) click 1; sleep 0.3
xdotool mousemove $((wx + 300)) $((wy + 200)); sleep 0.5
same_place "a quick click on the title row"
echo "e2e: after repeated crashes the panes stay usable and no click moves the window"

# 刷新 and 关闭玩家2 on tab 玩家2, then 刷新 on tab 玩家1: the games come back.
xdotool mousemove $((wx + 16 + 872)) $((wy + 24 + 8)) click 1; sleep 2
shot 17-pane2-refreshed
xdotool mousemove $((wx + 16 + 932)) $((wy + 24 + 8)) click 1; sleep 0.5
xdotool mousemove $((wx + 16 + 20)) $((wy + 24 + 12)) click 1; sleep 0.3
xdotool mousemove $((wx + 16 + 872)) $((wy + 24 + 8)) click 1; sleep 2
shot 18-pane1-refreshed
