#!/usr/bin/env bash
# A project of its own in the scratch folder gives one case of a real test program two shards
# through zenta_wine_test, and runs them with ctest: the shard with the case passes, the shard left
# without one fails, although GoogleTest ends that run with "[  PASSED  ] 0 tests." and exit code 0.
# Usage: empty_shard_test.sh <source root> <clean wine prefix> <test program> <scratch folder> <cmake> <ctest>
set -euo pipefail
root=$1 clean=$2 program=$3 scratch=$4 cmake=$5 ctest=$6
one_case=CArchive.EmptyMapIsTwoZeroBytes  # a case of that program (classlib_core_tests)
rm -rf "$scratch"
mkdir -p "$scratch/source"
cat >"$scratch/source/CMakeLists.txt" <<EOT
cmake_minimum_required(VERSION 3.20)
project(sharding NONE)
enable_testing()
set(ZENTA_WINE_PREFIX "$clean")
include("$root/cmake/ZentaHelpers.cmake")
zenta_wine_test(NAME one COMMAND bash "$root/scripts/wine-run.sh" "$program" --gtest_filter=$one_case SHARDS 2)
EOT
"$cmake" -S "$scratch/source" -B "$scratch/build" >/dev/null
rc=0
out=$("$ctest" --test-dir "$scratch/build" --output-on-failure 2>&1) || rc=$?
echo "$out"

failures=0
check() { # check <what should hold> <command...>
  if "${@:2}"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
check "the shard with the case ran it" grep -q 'Test #1: one\.shard1 \.* *Passed' <<<"$out"
check "the shard without a case fails for its output" \
  grep -q 'Test #2: one\.shard2 \.*\*\*\*Failed  Error regular expression found' <<<"$out"
check "so ctest fails" [ "$rc" != 0 ]
[ "$failures" = 0 ]
