#!/usr/bin/env bash
# Runs a command with what scripts/test-services.sh started in FOLDER: its display,
# printer and SQL Server stand-in.
#   scripts/with-test-services.sh FOLDER COMMAND [ARGS...]
set -eu
folder=${1:?folder}
shift
if [ ! -f "$folder/env" ]; then
  echo "the test services are not running in $folder (scripts/test-services.sh start)" >&2
  exit 1
fi
set -a
# shellcheck disable=SC1091
. "$folder/env"
set +a
exec "$@"
