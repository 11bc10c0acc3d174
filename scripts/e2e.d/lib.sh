# What the end-to-end runs share: waiting with a limit, a virtual X desktop on a free display,
# the demo page's server, the launcher and its main window, screenshots, ending what was started.
# Sourced by scripts/e2e.d/run, which sets run (the run's name), launcher_dir and out.

# Every wait ends after this many seconds with a line naming what never came: generous, so a
# loaded machine is slow but does not fail.
limit=${E2E_WAIT_LIMIT:-60}
engine_flags="--disable-gpu --disable-background-networking --disable-component-update"
caption='Zarvok简洁登陆器V1.1'

fail() {
  echo "e2e: $run: FAILED: $*" >&2
  exit 1
}
# wait_until WHAT COMMAND...: runs COMMAND every 0.1 s until it succeeds; fails naming WHAT
# after the limit.
wait_until() {
  local what=$1 deadline=$((SECONDS + limit))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what never came (waited $limit s)"
    sleep 0.1
  done
}
# The opposite: waits until COMMAND fails.
wait_while() {
  local what=$1 deadline=$((SECONDS + limit))
  shift
  while "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what did not go (waited $limit s)"
    sleep 0.1
  done
}
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup test installs it)"
  done
}

# What the run started, ended in reverse order at its end; the launcher first, so that it
# never sees its display vanish.
pids=()
launcher_pid=""
end_started() {
  if [ -n "$launcher_pid" ] && kill -0 "$launcher_pid" 2>/dev/null; then
    kill "$launcher_pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$launcher_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$launcher_pid" 2>/dev/null || true
  fi
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  pids=()
  [ ${#keep_at_end[@]} -eq 0 ] || cp -f "${keep_at_end[@]}" "$out/" 2>/dev/null || true
  [ ${#remove_at_end[@]} -eq 0 ] || rm -rf "${remove_at_end[@]}"
}
keep_at_end=()  # files written outside $out, copied into it at the end
remove_at_end=()  # folders made outside $out
trap end_started EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# Xvfb on a free display (-displayfd: the server picks the number and writes it once it
# accepts connections); sets DISPLAY.
start_xvfb() {  # WIDTHxHEIGHT
  local number_file="$out/.display-$1"
  rm -f "$number_file"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$number_file" >"$out/xvfb.log" 2>&1 &
  pids+=($!)
  wait_until "the X server (Xvfb $1, see $out/xvfb.log)" test -s "$number_file"
  export DISPLAY=":$(head -n1 "$number_file")"
  wait_until "a connection to the X server $DISPLAY" xdpyinfo >/dev/null 2>&1
  echo "e2e: $run: X server $DISPLAY, $1"
}
# openbox, which runs its start-up command once it manages the screen.
start_openbox() {
  rm -f "$out/.openbox-up"
  openbox --startup "touch $out/.openbox-up" >"$out/openbox.log" 2>&1 &
  pids+=($!)
  wait_until "the window manager (openbox, see $out/openbox.log)" test -e "$out/.openbox-up"
}
# The X11 notification area: trayer's panel, once its window is there.
tray_panel() { xdotool search --classname '^panel$' 2>/dev/null | head -n1; }
tray_panel_shown() { [ -n "$(tray_panel)" ]; }
start_trayer() {
  trayer --edge bottom --align right --widthtype request --height 24 >>"$out/trayer.log" 2>&1 &
  pids+=($!)
  trayer_pid=$!
  wait_until "the tray panel (trayer)" tray_panel_shown
}

demo_served() { (exec 3<>/dev/tcp/127.0.0.1/8765) 2>/dev/null; }
# The demo page on the address launcher.ini names; one already serving it is used as it is.
start_demo_server() {
  if demo_served; then
    echo "e2e: $run: the demo page is already served on 127.0.0.1:8765"
    return
  fi
  /usr/bin/python3 -m http.server 8765 --bind 127.0.0.1 --directory "$launcher_dir/demo" \
    >"$out/demo-server.log" 2>&1 &
  pids+=($!)
  wait_until "the demo page's server on 127.0.0.1:8765" demo_served
}

# Starts the launcher (its output in $out/$1.log), with the environment given after the name.
start_launcher() {  # log-name [VAR=value...]
  local log=$1
  shift
  env QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="$engine_flags" "$@" \
    "$launcher_dir/zarvok-launcher" >"$out/$log.log" 2>&1 &
  launcher_pid=$!
}

# The first window xdotool's search finds with the options given (a search that meets a
# vanished window is asked again), waiting for it; fails naming WHAT when it never comes.
window_matching() {  # what search-options...
  local what=$1 w="" deadline=$((SECONDS + limit))
  shift
  while [ -z "$w" ]; do
    w=$(xdotool search "$@" 2>/dev/null | head -n1) || true
    [ -n "$w" ] && break
    if [ -n "$launcher_pid" ] && ! kill -0 "$launcher_pid" 2>/dev/null; then
      fail "$what never came: the launcher ended (see its log in $out)"
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "$what never came (waited $limit s)"
    sleep 0.1
  done
  echo "$w"
}
# The first shown window whose name matches $1, waiting for it ($2 names it in a failure).
window_named() { window_matching "$2" --onlyvisible --name "$1"; }
# The main window. Windows come and go while the panes' views start after the first frame
# (its native window may be made anew then, still fully transparent): ask again each time.
find_main() { window_matching "the main window" --name "^$caption\$"; }
# Sets win to the main window and wx, wy to its place on the screen.
locate_main() {
  win=$(find_main)
  read -r wx wy < <(xdotool getwindowgeometry --shell "$win" | awk -F= '/^X=/{x=$2}/^Y=/{y=$2}END{print x, y}')
}
# Whether the main window is on screen; waits until it is (shown) or is not (hidden).
main_shown() { xdotool search --onlyvisible --name "^$caption\$" >/dev/null 2>&1; }
wait_main() {  # shown / hidden
  if [ "$1" = shown ]; then
    wait_until "the main window shown" main_shown
  else
    wait_while "the main window" main_shown
  fi
}
# Waits for a message box of the launcher (captioned with its title, without the version), as
# one that comes once the work is done (清理IE缓存 says it when the engine has answered).
wait_message() {  # what
  window_named '^Zarvok简洁登陆器$' "$1" >/dev/null
  sleep 0.3
}
shot() { import -window root "$out/$1.png"; echo "e2e: $out/$1.png"; }
