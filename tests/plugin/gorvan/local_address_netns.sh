#!/usr/bin/env bash
# Runs each local-address case of gorvan_sheet_tests in a network namespace with the adapters the
# case needs (see tests/netns/wine-netns.sh), on the display ctest gave the test, the program from
# a private directory. Usage: local_address_netns.sh <gorvan_sheet_tests.exe> <clean wine prefix>
# <private directory>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../netns/wine-netns.sh"
netns_gtest_begin "$1" "$2" "$3" zglip
# The Chinese session: Gorvan's texts are Chinese only.
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

run_case() { netns_gtest_case "$NETNS_EXE" GorvanLocalAddress "$@"; }

run_case UnaddressedAndTwoAdaptersOfferTheTwo d0:4 d1:5:10.4.1.1/24 d2:6:10.4.2.1/24
run_case OneAddressedAdapterGoesStraightIn d0:5:10.1.1.5/24

netns_gtest_summary
