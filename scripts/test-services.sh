#!/usr/bin/env bash
# Starts and stops what the GUI and printing tests need, inside one folder:
# an X server (Xvfb) with a window manager (openbox), and, where CUPS is installed,
# a private CUPS daemon with a queue that writes each job to a PDF file.
#   scripts/test-services.sh start FOLDER DISPLAY
#   scripts/test-services.sh stop FOLDER
# Nothing outside FOLDER is used but the display number.
set -u
action=${1:?start or stop}
folder=${2:?folder}
display=${3:-:97}
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

stop_all() {
  for pidfile in "$folder"/*.pid; do
    [ -f "$pidfile" ] || continue
    kill "$(cat "$pidfile")" 2>/dev/null
    rm -f "$pidfile"
  done
}

if [ "$action" = stop ]; then
  stop_all
  exit 0
fi

stop_all
number=${display#:}
# A server left behind by an earlier run holds the display: end it.
if [ -f "/tmp/.X${number}-lock" ]; then
  kill "$(tr -d ' ' < "/tmp/.X${number}-lock")" 2>/dev/null
  sleep 0.5
  rm -f "/tmp/.X${number}-lock" "/tmp/.X11-unix/X${number}"
fi
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp -noreset > "$folder/xvfb.log" 2>&1 &
echo $! > "$folder/xvfb.pid"
for _ in $(seq 1 100); do
  DISPLAY=$display xdpyinfo > /dev/null 2>&1 && break
  sleep 0.1
done
if ! DISPLAY=$display xdpyinfo > /dev/null 2>&1; then
  echo "Xvfb did not start on $display (see $folder/xvfb.log)" >&2
  exit 1
fi
DISPLAY=$display openbox > "$folder/openbox.log" 2>&1 &
echo $! > "$folder/openbox.pid"
sleep 0.5

if command -v cupsd > /dev/null 2>&1; then
  cups="$folder/cups"
  rm -rf "$cups"
  mkdir -p "$cups/spool" "$cups/cache" "$cups/state" "$cups/logs" "$cups/ppd" "$cups/out"
  cat > "$cups/cupsd.conf" <<CONF
Listen $cups/cups.sock
Browsing Off
WebInterface No
DefaultAuthType None
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat > "$cups/cups-files.conf" <<CONF
FileDevice Yes
SystemGroup root
ServerRoot $cups
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/spool
ErrorLog $cups/logs/error_log
AccessLog $cups/logs/access_log
PageLog $cups/logs/page_log
CONF
  cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" > "$cups/logs/cupsd.out" 2>&1 &
  echo $! > "$folder/cupsd.pid"
  for _ in $(seq 1 50); do
    [ -S "$cups/cups.sock" ] && break
    sleep 0.1
  done
  export CUPS_SERVER="$cups/cups.sock"
  here=$(cd "$(dirname "$0")" && pwd)
  lpadmin -p QuinorTestPrinter -E -v "file:$cups/out/print.pdf" -P "$here/../tests/support/pdf-passthrough.ppd" \
    > "$cups/logs/lpadmin.out" 2>&1 && lpadmin -d QuinorTestPrinter >> "$cups/logs/lpadmin.out" 2>&1 ||
    echo "the test printer could not be set up (see $cups/logs)" >&2
fi
exit 0
