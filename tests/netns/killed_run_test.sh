#!/usr/bin/env bash
# A network-namespace run killed as ctest kills a test at its time-out (SIGKILL to its process
# group; its EXIT trap never runs) leaves its prefix copy, its namespace and the Wine session inside.
# The sweep removes all of it and nothing of a run that still runs; that one removes its own when
# it ends. Needs root and iproute2.
# Usage: killed_run_test.sh <clean wine prefix> <scratch folder>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
clean=$1
scratch=$2
source "$here/netns-runs.sh"
runs=$(netns_runs_folder "$clean")
rm -rf "$scratch"
mkdir -p "$scratch"

failures=0
check() { # check <what should hold> <command...>
  if "${@:2}"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
absent() { ! "$@"; }

owners=()
finish() {
  rm -f "$scratch"/*.hold
  local pid
  for pid in "${owners[@]}"; do kill -9 -- "-$pid" 2>/dev/null || true; done
  bash "$here/sweep.sh" "$clean" >/dev/null || true
}
trap finish EXIT

# start_owner <name>: a run in a process group of its own (as ctest starts a test); sets the
# namespace, prefix copy and run folder of its case in <name>_ns, <name>_prefix, <name>_run.
start_owner() {
  local name=$1 pid ns prefix
  touch "$scratch/$name.hold"
  setsid bash "$here/owner.sh" "$clean" ztest "$scratch/$name.ready" "$scratch/$name.hold" \
    </dev/null >"$scratch/$name.log" 2>&1 &
  pid=$!
  owners+=("$pid")
  printf -v "${name}_pid" %s "$pid"
  for _ in $(seq 600); do
    [ ! -e "$scratch/$name.ready" ] || break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if [ ! -e "$scratch/$name.ready" ]; then
    echo "the run $name did not make its case; its output:" >&2
    cat "$scratch/$name.log" >&2
    exit 1
  fi
  read -r ns prefix <"$scratch/$name.ready"
  printf -v "${name}_ns" %s "$ns"
  printf -v "${name}_prefix" %s "$prefix"
  printf -v "${name}_run" %s "$(dirname "$prefix")"
}

# processes <namespace> <prefix>: "pid start time" of what runs in the namespace or serves the prefix
processes() {
  local pid start
  for pid in $(ip netns pids "$1" 2>/dev/null) $(_netns_wine_servers "$2"); do
    start=$(_netns_start_time "$pid")
    [ -z "$start" ] || echo "$pid $start"  # not one that has already ended
  done | sort -u
}
running() { # running <"pid start" lines>: true when one of them still runs
  local pid start
  while read -r pid start; do
    [ -z "$pid" ] || [ "$(_netns_start_time "$pid")" != "$start" ] || return 0  # a zombie has ended
  done <<<"$1"
  return 1
}
has_namespace() { ip netns list | awk '{print $1}' | grep -qx -- "$1"; }
has_server() { [ -n "$(_netns_wine_servers "$1")" ]; }
case_running() { # case_running <namespace> <prefix>: the namespace, the prefix copy, its Wine server
  has_namespace "$1" && [ -d "$2" ] && has_server "$2"
}
left_behind() { # left_behind <run folder> <namespace> <processes>
  [ -d "$1" ] && has_namespace "$2" && running "$3"
}

# Who owns a name: the process of that pid with that start time; a reused pid is another owner.
sleep 0 & ended=$!
wait "$ended"
me=$(_netns_start_time $$)
while read -r name expected; do
  if netns_owner_gone "$name"; then got=gone; else got=kept; fi
  check "$name: $expected" [ "$got" = "$expected" ]
done <<EOT
zenta-ztest-$$-$me kept
zenta-ztest-$$-$me-3 kept
zenta-ztest-$$-$((me + 1)) gone
zenta-ztest-$ended-$me-0 gone
ztest-$ended-0 kept
zenta-ztest-$ended kept
EOT

start_owner killed
start_owner orphan
start_owner live
killed_processes=$(processes "$killed_ns" "$killed_prefix")
orphan_processes=$(processes "$orphan_ns" "$orphan_prefix")
live_processes=$(processes "$live_ns" "$live_prefix")
check "a run has its namespace, its prefix copy and a Wine server in it" case_running "$killed_ns" "$killed_prefix"
killed_server_folder=$(readlink "/proc/$(_netns_wine_servers "$killed_prefix" | head -1)/cwd") || true

# No sweep of this build tree may run between the kill and the look at what the kill left.
exec 8>"$runs.lock"
flock 8
kill -9 -- "-$killed_pid" "-$orphan_pid"
wait "$killed_pid" "$orphan_pid" 2>/dev/null || true
owners=("$live_pid")
check "the killed run left its folder, its namespace and its Wine session" \
  left_behind "$killed_run" "$killed_ns" "$killed_processes"
# A namespace whose run folder went with its build tree.
rm -rf "$orphan_run"
exec 8>&-

bash "$here/sweep.sh" "$clean"
check "the sweep removed the killed run's folder" absent test -e "$killed_run"
check "the sweep removed the killed run's namespace" absent has_namespace "$killed_ns"
check "nothing of the killed run's session runs (Wine server, services)" absent running "$killed_processes"
check "the killed run's Wine server left no socket folder" absent test -e "$killed_server_folder"
check "the sweep removed a killed run's namespace without its folder" absent has_namespace "$orphan_ns"
check "nothing of that namespace's session runs" absent running "$orphan_processes"
check "the running run keeps its namespace, its prefix copy and its session" case_running "$live_ns" "$live_prefix"

rm "$scratch/live.hold"
owners=()
wait "$live_pid" || { echo "the live run failed:"; cat "$scratch/live.log"; failures=$((failures + 1)); }
check "the run that ended removed its folder" absent test -e "$live_run"
check "the run that ended removed its namespace" absent has_namespace "$live_ns"
check "nothing of the ended run's session runs" absent running "$live_processes"

[ "$failures" = 0 ]
