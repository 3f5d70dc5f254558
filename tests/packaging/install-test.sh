#!/usr/bin/env bash
# The installed program: cmake --install into a temporary root and the Debian
# package unpacked with dpkg -x; each must hold the program, its tool, the report
# files, the icon, the manual pages and a valid desktop entry, and the installed
# program, started headless in an empty configuration folder, must write its
# default Config.ini there and end with its explanation. The package must pass
# lintian --pedantic without errors, and a first start with the package's
# site-wide configuration must take it as the user's.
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
           share/icons/hicolor/scalable/apps/quinorerp.svg share/man/man1/QuinorERP.1.gz \
           share/man/man1/quinor-sql.1.gz share/doc/quinorerp/copyright share/doc/quinorerp/changelog.gz; do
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

# 1. cmake --install: the machine's /etc is left alone
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix"
[ ! -e "$work/prefix/etc/quinorerp/Config.ini" ] || fail "a plain install wrote a site configuration"
first_start "$work/prefix" install
# Both programs answer --help and --version without a display.
for program in QuinorERP quinor-sql; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$work/prefix/bin/$program" --version | grep -q "^$program " || fail "$program --version"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$work/prefix/bin/$program" --help | grep -q "^Usage: $program" || fail "$program --help"
done

# 2. the Debian package
(cd "$work" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/quinorerp_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6sql6-sqlite libodbc2 tdsodbc xdg-utils libqpdf29 libzint2.11 fonts-liberation; do
  grep -q "$p" <<<"$depends" || fail "the package does not depend on $p"
done
dpkg-deb -f "$deb" Recommends | grep -q platformtheme || fail "no platform theme recommended"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 3 ] || fail "no extended description"
dpkg-deb -I "$deb" conffiles | grep -qx /etc/quinorerp/Config.ini || fail "the site configuration is no conffile"
dpkg-deb -I "$deb" postinst | grep -q "chgrp quinorerp" || fail "postinst does not give the site configuration to its group"
dpkg-deb -c "$deb" >"$work/contents.txt"
grep -q -- "-rw-r----- root/root .* ./etc/quinorerp/Config.ini" "$work/contents.txt" || fail "the site configuration is not 0640"
if command -v lintian >/dev/null 2>&1; then
  lintian --pedantic --fail-on error "$deb" >"$work/lintian.txt" 2>&1 ||
    { cat "$work/lintian.txt" >&2; fail "lintian reports errors"; }
else
  fail "lintian is not installed (scripts/install-deps.sh installs it)"
fi
dpkg -x "$deb" "$work/root"
check_tree "$work/root/usr"
first_start "$work/root/usr" package
# A first start on a machine with the site's configuration: it becomes the user's.
site="$work/root/etc/quinorerp/Config.ini"
printf '[General]\r\nEscape=0\r\nSyrtNumber=7\r\n' >"$site"
mkdir -p "$work/site-config"
env -u QUINOR_HOME -u DISPLAY ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" HOME="$work/site-home" \
  XDG_CONFIG_HOME="$work/site-config" QT_QPA_PLATFORM=offscreen QUINOR_SITE_CONFIG="$site" \
  "$work/root/usr/bin/QuinorERP" >/dev/null 2>"$work/site.err" || true
cmp -s "$site" "$work/site-config/QuinorAIS/Config.ini" || fail "the site configuration was not the user's first"
[ "$(stat -c %a "$work/site-config/QuinorAIS/Config.ini")" = 600 ] || fail "the user's copy is not theirs alone"
echo "installed and packaged program: ok ($(basename "$deb"))"
