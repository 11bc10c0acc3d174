# The settings panel: both pages, then skins and backgrounds applied with the mouse, each
# shown on the main window with a message box open over it. Ends with the start-up look
# applied again (还原, 确定) and the panel hidden.

# Sets px, py to the panel's place on the screen.
locate_panel() {
  read -r px py < <(xdotool getwindowgeometry --shell "$panel" | awk -F= '/^X=/{x=$2}/^Y=/{y=$2}END{print x, y}')
}
# Clicks a point given in the panel's client coordinates.
panel_click() { xdotool mousemove $((px + $1)) $((py + $2)) click 1; sleep 0.4; }

open_panel() {
  locate_main
  xdotool mousemove $((wx + 896)) $((wy + 8)) click 1  # the gear
  panel=$(window_named '^设置面板$' "the settings panel")
  sleep 0.8
  locate_panel
}

open_panel
shot 30-settings-general
panel_click 96 109  # 外观设置
xdotool mousemove $((px + 300)) $((py + 20)); sleep 0.3  # off the menu: the hover look goes
shot 31-settings-look
# Minimised by its glyph (lit under the pointer first), brought back by the window manager.
xdotool mousemove $((px + 551)) $((py + 11)); sleep 0.3
panel_click 551 11
xdotool windowactivate "$panel" 2>/dev/null || true; sleep 0.8
locate_panel
shot 31-settings-restored-after-minimise

# Combo1 row by the mouse wheel (first to the top, then down), a background by its option
# button, 应用 (the panel re-skinned too), 确定; then 清理IE缓存's message box over the main
# window.
option_place() {
  case "$1" in
    默认) echo "40 136" ;; 竹子) echo "168 136" ;; 天空) echo "296 136" ;;
    海洋) echo "40 224" ;; 宇宙) echo "168 224" ;; 山水) echo "296 224" ;;
    夜景) echo "40 312" ;; 大桥) echo "168 312" ;; 都市) echo "296 312" ;;
  esac
}
apply_look() {  # NAME SKIN_ROW BACKGROUND
  local name=$1 row=$2 background=$3 ox oy
  open_panel
  panel_click 96 109  # 外观设置 (it is still on that page; a click keeps it there)
  xdotool mousemove $((px + 184 + 144)) $((py + 40 + 18))
  xdotool click --repeat 12 --delay 30 4
  [ "$row" -gt 0 ] && xdotool click --repeat "$row" --delay 30 5
  read -r ox oy < <(option_place "$background")
  panel_click $((184 + ox + 7)) $((40 + oy + 8))
  panel_click 532 396  # 应用
  sleep 0.5
  shot "$name-panel"
  panel_click 324 396  # 确定
  sleep 0.5
  locate_main
  xdotool mousemove $((wx + 240)) $((wy + 32)) click 1  # 清理IE缓存
  wait_message "the message of 清理IE缓存"
  shot "$name-message"
  xdotool key Return; sleep 0.4
}
apply_look 32-skin-kuhei 1 宇宙
apply_look 33-skin-zhongguohong 2 竹子
apply_look 34-skin-win7 8 天空
apply_look 35-skin-win8 9 都市
apply_look 36-skin-xunlei 3 夜景
apply_look 37-skin-office2007 10 大桥

# Back to the start-up look for the parts that follow.
open_panel
panel_click 52 396   # 还原
panel_click 324 396  # 确定
sleep 0.5
locate_main
shot 38-settings-restored
