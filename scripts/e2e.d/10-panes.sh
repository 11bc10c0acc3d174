# The game panes: open, zoom, the second tab.
# Controls in window coordinates: tab control at (16,24), picture box at (8,24) inside it.
pane_x=$((wx + 24)); pane_y=$((wy + 48))
xdotool mousemove $((pane_x + 200)) $((pane_y + 100)); sleep 0.2
xdotool mousemove $((pane_x + 490)) $((pane_y + 278)); sleep 0.3  # onto the blue 开启
shot 02-open-button-hover
xdotool click 1; sleep 2
shot 03-pane1-open

# Drag Slider1's handle from 50 to 75 (1.5 x).
slider_x=$((wx + 16 + 264)); slider_y=$((wy + 24 + 8))
xdotool mousemove $((slider_x + 145)) "$slider_y" mousedown 1
for dx in 20 40 60 68; do xdotool mousemove $((slider_x + 145 + dx)) "$slider_y"; sleep 0.1; done
xdotool mouseup 1; sleep 1
shot 04-pane1-zoomed

# Tab 玩家2: its own artwork and button.
xdotool mousemove $((wx + 16 + 60)) $((wy + 24 + 12)) click 1; sleep 0.5
shot 05-tab2

xdotool mousemove $((wx + 16 + 20)) $((wy + 24 + 12)) click 1; sleep 0.3
