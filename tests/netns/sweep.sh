#!/usr/bin/env bash
# Removes what killed network-namespace test runs left (see netns-runs.sh): their prefix copies in
# the build tree, their namespaces and the Wine sessions inside. Runs that are still running keep
# theirs. The tests' fixture runs it before the first test; it may also be run by hand.
# Usage: sweep.sh <clean wine prefix>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/wine-prefix.sh"
source "$here/netns-runs.sh"
runs=$(netns_runs_folder "${1:?usage: sweep.sh <clean wine prefix>}")
# Without root no namespace can have been made; the folders of killed runs are removed all the same.
netns_sweep "$runs"
