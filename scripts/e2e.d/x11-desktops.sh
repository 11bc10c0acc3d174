# X11 desktops unlike the first run's: high-density screens (Qt scale 1.5 and 2), with
# screenshots of the main window, a dialog, the settings panel and the floating window; and
# screens smaller than the window, where its title row and close button must stay on the screen.
need_tools Xvfb xdpyinfo openbox xdotool import

# Sets gx, gy, gw, gh to a window's place and size in screen pixels.
geometry() {
  read -r gx gy gw gh < <(xdotool getwindowgeometry --shell "$1" |
    awk -F= '/^X=/{x=$2}/^Y=/{y=$2}/^WIDTH=/{w=$2}/^HEIGHT=/{h=$2}END{print x, y, w, h}')
}
# Clicks a point given in logical pixels of a window at gx, gy.
click_at() {
  xdotool mousemove "$(awk -v a="$gx" -v b="$1" -v s="$scale" 'BEGIN{printf "%d", a + b * s}')" \
    "$(awk -v a="$gy" -v b="$2" -v s="$scale" 'BEGIN{printf "%d", a + b * s}')" click 1
}
# Xvfb with the screen size $1, openbox and the launcher at Qt scale $2.
x_desktop() {
  scale=$2
  start_xvfb "$1"
  start_openbox
  start_demo_server
  start_launcher launcher QT_SCALE_FACTOR="$scale"
}
window_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# Every window at the scale given, on a screen large enough for all of them.
scale_run() {
  x_desktop 2560x1600 "$1"
  find_main >/dev/null
  sleep 4  # fade-in; the main window's native window may have been made anew meanwhile
  local main mx my w
  main=$(find_main)
  geometry "$main"
  echo "e2e: $run: main window ${gw}x$gh at $gx,$gy"
  shot 1-main
  mx=$gx my=$gy
  click_at 928 8  # 关于
  w=$(window_named '^关于$' "the about box")
  geometry "$w"
  sleep 0.8
  shot 2-about
  click_at 332 152  # 确定
  wait_while "the about box after 确定" window_shown 关于
  gx=$mx gy=$my
  click_at 896 8  # the gear
  w=$(window_named '^设置面板$' "the settings panel")
  geometry "$w"
  sleep 1.5
  click_at 96 109  # 外观设置: the thumbnails
  sleep 0.5
  xdotool mousemove 5 5
  sleep 1
  shot 3-settings
  click_at 583 11  # its close glyph
  wait_while "the settings panel after its close glyph" window_shown 设置面板
  gx=$mx gy=$my
  click_at 836 32  # 悬浮模式
  window_named 'Zarvok悬浮窗口' "the floating window" >/dev/null
  sleep 2
  shot 4-floating
}

# A screen smaller than the window at the scale given ("1366x768" "1.25"): centred where it
# fits, the top edge and the right edge (title row, close button) on the screen.
small_screen_run() {
  local width=${1%x*} main
  x_desktop "$1" "$2"
  find_main >/dev/null
  sleep 4
  main=$(find_main)
  geometry "$main"
  shot "small-screen-$1"
  if [ "$gy" -lt 0 ] || [ $((gx + gw)) -gt "$width" ]; then
    fail "main window ${gw}x$gh at $gx,$gy leaves the title row or close button off the screen"
  fi
  echo "e2e: $run: main window ${gw}x$gh at $gx,$gy: title row and close button on the screen"
}
