#!/usr/bin/env bash
# The installed program: cmake --install into a temporary root and the Debian
# package unpacked with dpkg -x; each must hold the program, its tool, the report
# files, the icon and a valid desktop entry, and the installed program, started
# headless in an empty configuration folder, must write its default Config.ini
# there and end with its explanation.
#   install-test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

check_tree() {
  local root=$1
  for f in bin/QuinorERP bin/quinor-sql share/quinorerp/Reports/LgKrtSy1.rpt \
           share/quinorerp/Reports/Labels/lbl100x50.rpt share/applications/QuinorAIS.desktop \
           share/icons/hicolor/scalable/apps/quinorerp.svg; do
    [ -e "$root/$f" ] || fail "$root/$f is not installed"
  done
  desktop-file-validate "$root/share/applications/QuinorAIS.desktop" || fail "the desktop entry is not valid"
}

first_start() {
  local root=$1 name=$2
  local config="$work/$name-config"
  mkdir -p "$config"
  local status=0
  # Built with the sanitizers, leaks are the suite's business, not the package's.
  env -u QUINOR_HOME -u DISPLAY ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" HOME="$work/$name-home" XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen \
    "$root/bin/QuinorERP" >"$work/$name.out" 2>"$work/$name.err" || status=$?
  [ "$status" = 0 ] || { cat "$work/$name.err" >&2; fail "$name: the first start ended with $status"; }
  [ -f "$config/QuinorAIS/Config.ini" ] || fail "$name: no default Config.ini in $config/QuinorAIS"
  grep -q "no database is enabled" "$work/$name.err" || { cat "$work/$name.err" >&2; fail "$name: no explanation"; }
  grep -q "Escape=" "$config/QuinorAIS/Config.ini" || fail "$name: the default Config.ini has no [General] keys"
  # Nothing was written beside the installed program.
  [ ! -e "$root/bin/Config.ini" ] || fail "$name: Config.ini written beside the program"
}

# 1. cmake --install
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix"
first_start "$work/prefix" install

# 2. the Debian package
(cd "$work" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/quinorerp_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6sql6-sqlite libodbc2 tdsodbc xdg-utils libqpdf29 libzint2.11 fonts-liberation; do
  grep -q "$p" <<<"$depends" || fail "the package does not depend on $p"
done
dpkg -x "$deb" "$work/root"
check_tree "$work/root/usr"
first_start "$work/root/usr" package
echo "installed and packaged program: ok ($(basename "$deb"))"
