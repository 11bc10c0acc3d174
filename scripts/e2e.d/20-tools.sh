# The maintenance tools. The dialogs are opened from their icon buttons (60-chrome.sh).
# 清理IE缓存: the panes' caches are emptied; this host runs no batch file, so only the
# completion message shows.
xdotool mousemove $((wx + 240)) $((wy + 32)) click 1
wait_message "the message of 清理IE缓存"
shot 06-ie-cache-message
xdotool key Return; sleep 0.3

# 截图（&B）: the screenshot program covers the screen; Esc leaves it without a shot.
xdotool mousemove $((wx + 768)) $((wy + 32)) click 1; sleep 2
xdotool mousemove 300 200 mousedown 1 mousemove 500 350 mousemove 700 450 mouseup 1; sleep 0.5
shot 07-snapshot-picking
xdotool key Escape; sleep 0.5
