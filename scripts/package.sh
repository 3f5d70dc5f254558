#!/usr/bin/env bash
# Builds the program and makes its Debian package, build/quinorerp_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh QuinorERP quinor-sql
(cd build && cpack -G DEB)
ls build/quinorerp_*.deb
