#!/usr/bin/env bash
# What scripts/run and scripts/setup ask the package manager for, on a machine where the
# package queries say nothing (or everything) is installed, as root, through sudo, and as a
# user without either. dpkg-query, apt-get, sudo, id and cmake are stand-ins that record their
# calls; everything else the scripts reach is the real tool, through a PATH that holds only
# those (so a sudo of the machine itself is never found).
# Usage: test_setup_packages.sh <source folder>
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The repository's two scripts, alone in a copy, so the stand-in cmake is all that runs there.
mkdir -p "$work/repo/scripts"
cp "$source_dir/scripts/setup" "$source_dir/scripts/run" "$work/repo/scripts/"

tools="$work/tools"
mkdir -p "$tools"
for tool in bash env dirname grep awk sort sed head tr cat mktemp rm; do
  ln -s "$(command -v "$tool")" "$tools/$tool"
done
log="$work/calls"
cat >"$tools/dpkg-query" <<'EOF'
#!/bin/bash
# FAKE_INSTALLED=all: every package asked for is installed; otherwise none is.
[ "${FAKE_INSTALLED:-none}" = all ] || exit 1
shift 2  # -W -f=...
for p in "$@"; do echo "$p install ok installed"; done
EOF
cat >"$tools/apt-get" <<'EOF'
#!/bin/bash
echo "apt-get $*" >>"$FAKE_LOG"
[ "$1" = update ] || exit 100  # the install fails, so the run stops there
EOF
cat >"$tools/sudo" <<'EOF'
#!/bin/bash
echo "sudo" >>"$FAKE_LOG"
exec "$@"
EOF
cat >"$tools/id" <<'EOF'
#!/bin/bash
echo "${FAKE_UID:-0}"
EOF
cat >"$tools/cmake" <<'EOF'
#!/bin/bash
echo "cmake $*" >>"$FAKE_LOG"
exit 1
EOF
chmod +x "$tools"/*
no_sudo="$work/no-sudo"
mkdir -p "$no_sudo"
for tool in "$tools"/*; do
  [ "$(basename "$tool")" = sudo ] || ln -s "$tool" "$no_sudo/"
done

# Runs a command of the copy; sets out (its output) and calls (what the stand-ins recorded).
run_case() {  # path installed uid display command...
  local path=$1 installed=$2 uid=$3 display=$4
  shift 4
  : >"$log"
  out=$(cd "$work/repo" && env -i PATH="$path" FAKE_LOG="$log" FAKE_INSTALLED="$installed" \
    FAKE_UID="$uid" ${display:+DISPLAY=$display} "$@" 2>&1) && status=0 || status=$?
  calls=$(cat "$log")
}
installs() { grep '^apt-get install' <<<"$calls" | tr ' ' '\n' | grep -v -e '^-' -e '^apt-get$' -e '^install$' || true; }
never_asked=(wine wine64 g++-mingw-w64-x86-64 sway xwayland xfce4-panel lintian trayer xdotool
  wmctrl imagemagick python3-aiosmtpd dbus-x11 qt6-httpserver-dev clang-format)
expect_run_set() {  # case name, whether the virtual display's packages belong
  local name=$1 display=$2 asked p
  asked=$(installs)
  for p in cmake g++ qt6-webengine-dev libcurl4-openssl-dev libqt6webenginecore6-bin fonts-noto-cjk; do
    grep -qx -- "$p" <<<"$asked" || fail "$name: $p was not asked for"
  done
  for p in "${never_asked[@]}"; do
    grep -qx -- "$p" <<<"$asked" && fail "$name: asked for $p, which only the tests need"
  done
  for p in xvfb openbox scrot; do
    if [ "$display" = yes ]; then
      grep -qx -- "$p" <<<"$asked" || fail "$name: $p was not asked for"
    else
      grep -qx -- "$p" <<<"$asked" && fail "$name: asked for $p with a display present"
    fi
  done
  [ "$status" -ne 0 ] || fail "$name: a failed install was reported as success"
  grep -q '^cmake' <<<"$calls" && fail "$name: built after the install failed"
  true
}

# scripts/run as root with a display: the build and run packages, nothing else.
run_case "$tools" none 0 :5 scripts/run
expect_run_set "root with a display" no
grep -q '^sudo' <<<"$calls" && fail "root with a display: used sudo"
echo "root, display :5, nothing installed: asked for $(installs | tr '\n' ' ')"

# Without a display: the virtual display's packages too.
run_case "$tools" none 0 "" scripts/run
expect_run_set "root without a display" yes
echo "root, no display, nothing installed: asked for $(installs | tr '\n' ' ')"

# A user with sudo: the same packages through sudo, named first.
run_case "$tools" none 1000 :5 scripts/run
expect_run_set "user with sudo" no
grep -q '^sudo' <<<"$calls" || fail "user with sudo: sudo was not used"
grep -q 'installing with sudo: .*qt6-webengine-dev' <<<"$out" ||
  fail "user with sudo: did not say what it installs: $out"

# A user without sudo: refused, with the packages named.
run_case "$no_sudo" none 1000 :5 scripts/run
[ "$status" -ne 0 ] || fail "user without sudo: the missing packages were reported as success"
[ -z "$calls" ] || fail "user without sudo: called $calls"
grep -q 'missing: .*cmake' <<<"$out" || fail "user without sudo: did not name the packages: $out"

# A user without sudo who has everything: nothing asked, no rights needed, on to the build.
run_case "$no_sudo" all 1000 :5 scripts/run
grep -q 'apt-get' <<<"$calls" && fail "everything installed: called apt-get"
grep -q '^cmake' <<<"$calls" || fail "everything installed: did not go on to the build: $out"
grep -q 'BUILD_TESTING=OFF' <<<"$calls" || fail "everything installed: the build has the tests on"
run_case "$no_sudo" all 1000 "" scripts/setup run display
[ "$status" = 0 ] && [ -z "$out" ] || fail "everything installed: setup said '$out' ($status)"

# The test set is everything: the tools the run set leaves out are in it.
run_case "$tools" none 0 "" scripts/setup --print test
for p in "${never_asked[@]}" xvfb cmake; do
  grep -qx -- "$p" <<<"$out" || fail "the test set lacks $p"
done
[ -z "$calls" ] || fail "--print installed: $calls"

[ "$failures" = 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "all cases passed"
