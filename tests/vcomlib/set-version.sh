#!/usr/bin/env bash
# Makes Wine report another Windows version to one program: set-version.sh <program.exe> <version>
set -euo pipefail
wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$1" /v Version /d "$2" /f
