#!/usr/bin/env bash
# Runs each local-address case of faltor_local_address_tests in a network namespace with the
# adapters the case needs, on the display ctest gave the test, the program from a private
# directory. Usage: faltor_local_address_netns.sh <test exe> <clean wine prefix> <private directory>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../netns/wine-netns.sh"
netns_gtest_begin "$1" "$2" "$3" zfal

run_case() { netns_gtest_case "$NETNS_EXE" FaltorLocalAddress "$@"; }

run_case NoAdapter
run_case OneAdapterGoesStraightIntoTheServer d0:5:10.1.1.5/24
run_case OnlyTheSecondHasAnAddress d0:4 d1:5:10.2.2.2/24 d2:6
run_case ListedAddressesTakeTheIdsInOrder d0:4 d1:5:10.3.3.3/24 d2:6:10.4.4.4/24
links=()
for i in $(seq 1 11); do links+=("d$i:$((i + 10)):10.9.$i.1/24"); done
run_case ElevenAdaptersOfferTheFirstTen "${links[@]}"

netns_gtest_summary
