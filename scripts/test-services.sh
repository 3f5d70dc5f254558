#!/usr/bin/env bash
# Starts and stops what the GUI, printing and SQL Server tests need, inside one
# folder: an X server (Xvfb) on a display it finds free, with a window manager
# (openbox); where CUPS is installed, a private CUPS daemon with a queue that writes
# each job to a PDF file; and the SQL Server stand-in on a free loopback port.
#   scripts/test-services.sh start FOLDER [STANDIN]
#   scripts/test-services.sh stop FOLDER
# FOLDER/env then holds what a test needs to find them (DISPLAY, CUPS_SERVER,
# QUINOR_TEST_TDS, ...); scripts/with-test-services.sh runs a command with it.
# Only what was started here is ever stopped: nothing outside FOLDER is touched.
# Stopping fails (saying why) when the stand-in no longer answers a new connection.
set -u
action=${1:?start or stop}
folder=${2:?folder}
standin=${3:-}
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

stop_all() {
  for pidfile in "$folder"/*.pid; do
    [ -f "$pidfile" ] || continue
    kill "$(cat "$pidfile")" 2>/dev/null && kill -CONT "$(cat "$pidfile")" 2>/dev/null
    rm -f "$pidfile"
  done
}

# The stand-in serves every SQL Server test of the run: one that stopped answering
# fails all that come after it. Stopping says so, with what its threads were
# doing, so that the run's end shows the cause.
check_standin() {
  [ -f "$folder/standin.pid" ] && [ -f "$folder/standin.path" ] || return 0
  local pid port
  pid=$(cat "$folder/standin.pid")
  port=$(tr -d '[:space:]' < "$folder/tds.port" 2>/dev/null)
  if ! kill -0 "$pid" 2>/dev/null || grep -q '^State:.*zombie' /proc/"$pid"/status 2>/dev/null; then
    echo "the SQL Server stand-in ended during the run; its log ($folder/standin.log) ends:" >&2
    tail -n 40 "$folder/standin.log" >&2
    return 1
  fi
  "$(cat "$folder/standin.path")" --probe "$port" && return 0
  echo "the SQL Server stand-in no longer answers new connections ($(grep -m1 State /proc/"$pid"/status 2>/dev/null))" >&2
  if command -v gdb > /dev/null 2>&1; then
    gdb -batch -p "$pid" -ex "thread apply all bt 25" 2>&1 | grep -E '^(Thread|#)' | head -n 300 >&2
  fi
  tail -n 40 "$folder/standin.log" >&2
  return 1
}

if [ "$action" = stop ]; then
  healthy=0
  check_standin || healthy=1
  stop_all
  exit $healthy
fi

stop_all
rm -f "$folder/env" "$folder/display" "$folder/standin.path"

# Xvfb picks a free display itself and says which.
exec 3> "$folder/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset > "$folder/xvfb.log" 2>&1 &
echo $! > "$folder/xvfb.pid"
exec 3>&-
number=""
for _ in $(seq 1 100); do
  number=$(tr -d '[:space:]' < "$folder/display")
  [ -n "$number" ] && break
  sleep 0.1
done
if [ -z "$number" ]; then
  echo "Xvfb did not start (see $folder/xvfb.log)" >&2
  exit 1
fi
display=":$number"
for _ in $(seq 1 100); do
  DISPLAY=$display xdpyinfo > /dev/null 2>&1 && break
  sleep 0.1
done
if ! DISPLAY=$display xdpyinfo > /dev/null 2>&1; then
  echo "Xvfb did not answer on $display (see $folder/xvfb.log)" >&2
  exit 1
fi
DISPLAY=$display openbox > "$folder/openbox.log" 2>&1 &
echo $! > "$folder/openbox.pid"
echo "DISPLAY=$display" >> "$folder/env"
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
  {
    echo "CUPS_SERVER=$cups/cups.sock"
    echo "QUINOR_TEST_PRINT_FILE=$cups/out/print.pdf"
  } >> "$folder/env"
fi

if [ -n "$standin" ]; then
  # The SQL Server stand-in: a login reading dates day-month-year (british) and one
  # in us_english; databases in Latin1 unless a test says otherwise.
  tds="$folder/tds"
  rm -rf "$tds"
  mkdir -p "$tds"
  rm -f "$folder/tds.port"
  "$standin" --root "$tds" --port 0 --port-file "$folder/tds.port" --collation latin1 \
    --login quinor:Quinor-2026:british --login quinor_us:Quinor-2026 > "$folder/standin.log" 2>&1 &
  echo $! > "$folder/standin.pid"
  echo "$standin" > "$folder/standin.path"
  for _ in $(seq 1 100); do
    [ -s "$folder/tds.port" ] && break
    sleep 0.1
  done
  if [ ! -s "$folder/tds.port" ]; then
    echo "the SQL Server stand-in did not start (see $folder/standin.log)" >&2
    exit 1
  fi
  {
    echo "QUINOR_TEST_TDS=127.0.0.1,$(tr -d '[:space:]' < "$folder/tds.port")"
    echo "QUINOR_TEST_TDS_ROOT=$tds"
  } >> "$folder/env"
fi
exit 0
