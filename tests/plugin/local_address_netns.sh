#!/usr/bin/env bash
# Runs each local-address case of plugin_sheet_tests in a network namespace with the adapters the
# case needs and a private Wine session started inside it (Wine reads the interfaces once per
# session). The dialogs run on the display ctest gave the test, the program from a private
# directory (it keeps name.dat and Default\ beside itself).
# Usage: local_address_netns.sh <plugin_sheet_tests.exe> <clean wine prefix> <private directory>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../netns/wine-netns.sh"
netns_gtest_begin "$1" "$2" "$3" zlip

# run_case <test name> <links...> (links: see wine-netns.sh)
run_case() { netns_gtest_case "$NETNS_EXE" LocalAddress "$@"; }

run_case NoAdapter
run_case OneAdapterGoesStraightIntoServer1 d0:5:10.1.1.5/24
run_case OneUsableOfThreeNeedsNoMenu d0:4 d1:5:10.2.2.2/24 d2:6
links=()
for i in $(seq 1 11); do links+=("d$i:$((i + 10)):10.9.$i.1/24"); done
run_case ElevenAdaptersOfferTheFirstTen "${links[@]}"

run_case TwoAdaptersOpenTheMenuWhateverTheHostsObject d0:5:10.3.1.1/24 d1:6:10.3.2.1/24
run_case QuickSettingAimsAtTheAdapterOfTheDevicesRoute d0:5:10.1.1.5/24 d1:6:192.168.7.9/24
run_case QuickSettingAimsAtTheAdapterOfTheTypedAddress d0:5:192.168.7.9/24 d1:6:10.1.7.7/8

netns_gtest_summary
