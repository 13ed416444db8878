#!/usr/bin/env bash
# One command for a fresh machine: installs what is missing, builds every deliverable into dist/
# and runs the demo host: AmbrelQx's DefaultSetting against a simulated AmbrelQx. Safe to run again.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/install-packages.sh
bash scripts/build-openssl.sh
bash scripts/build.sh
if [ "${ZENTA_SKIP_DEMO:-}" != 1 ]; then
  bash scripts/demo.sh AmbrelQx.dll DefaultSetting
fi
