#!/usr/bin/env bash
# Runs each local-address case of faltor_local_address_tests in a network namespace with the
# adapters the case needs, on the display ctest gave the test, the program from a private
# directory. Usage: faltor_local_address_netns.sh <test exe> <clean wine prefix> <private directory>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/xvfb.sh"
source "$here/../../scripts/private-dir.sh"
take_test_display
exe=$(private_program_dir "$1" "$3")
clean=$2
source "$here/../netns/wine-netns.sh"
netns_init "$clean" zfal

run_case() { netns_gtest_case "$exe" FaltorLocalAddress "$@"; }

run_case NoAdapter
run_case OneAdapterGoesStraightIntoTheServer d0:5:10.1.1.5/24
run_case OnlyTheSecondHasAnAddress d0:4 d1:5:10.2.2.2/24 d2:6
run_case ListedAddressesTakeTheIdsInOrder d0:4 d1:5:10.3.3.3/24 d2:6:10.4.4.4/24
links=()
for i in $(seq 1 11); do links+=("d$i:$((i + 10)):10.9.$i.1/24"); done
run_case ElevenAdaptersOfferTheFirstTen "${links[@]}"

netns_gtest_summary
