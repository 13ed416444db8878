#!/usr/bin/env bash
# A network-namespace run killed as ctest kills a test at its time-out (SIGKILL to its process
# group; its EXIT trap never runs) leaves its prefix copy, its namespace and the Wine session inside.
# The sweep removes all of it and nothing of a run that still runs; that one removes its own when
# it ends, and a case ended with netns_end removes its own at once. Then, on runs folders made up in
# the scratch folder, what the sweep must not touch (links named like runs or cases, processes in
# folders that only look like a server's, namespaces of others that a run's folder or a link names)
# and what it must live with (a server that ends, or moves, between the sweep's finding it and its
# looking at it). Needs root and iproute2.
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
helpers=()
foreign=()     # namespaces of others the test makes
ns_links=()    # links in /run/netns the test makes
finish() {
  rm -f "$scratch"/*.hold "${ns_links[@]}"
  local pid
  for pid in "${owners[@]}"; do kill -9 -- "-$pid" 2>/dev/null || true; done
  for pid in "${helpers[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  for ns in "${foreign[@]}"; do ip netns del "$ns" 2>/dev/null || true; done
  bash "$here/sweep.sh" "$clean" >/dev/null || true
}
trap finish EXIT

# start_owner <name> [ended]: a run in a process group of its own (as ctest starts a test); sets the
# namespace, prefix copy and run folder of its case in <name>_ns, <name>_prefix, <name>_run. With
# "ended" the run first makes a case and ends it; <scratch>/<name>.ended tells what that case was.
start_owner() {
  local name=$1 pid ns prefix ended_file=()
  [ "${2:-}" != ended ] || ended_file=("$scratch/$name.ended")
  touch "$scratch/$name.hold"
  setsid bash "$here/owner.sh" "$clean" ztest "$scratch/$name.ready" "$scratch/$name.hold" "${ended_file[@]}" \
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
processes() { netns_case_processes "$1" "$2" | cut -d' ' -f1,2; }
server_folders() { netns_case_processes "$1" "$2" | awk '$3 != "-" {print $3}'; }
running() { # running <"pid start" lines>: true when one of them still runs
  local pid start
  while read -r pid start; do
    [ -z "$pid" ] || [ "$(_netns_start_time "$pid")" != "$start" ] || return 0  # a zombie has ended
  done <<<"$1"
  return 1
}
has_namespace() { ip netns list | awk '{print $1}' | grep -qx -- "$1"; }
case_running() { # case_running <namespace> <prefix>: the namespace, the prefix copy, its Wine server
  has_namespace "$1" && [ -d "$2" ] && [ -n "$(server_folders "$1" "$2")" ]
}
left_behind() { # left_behind <run folder> <namespace> <processes>
  [ -d "$1" ] && has_namespace "$2" && running "$3"
}
all_exist() { # all_exist <paths...>: true when there are some and every one is there
  [ $# -gt 0 ] || return 1
  local path
  for path in "$@"; do [ -e "$path" ] || return 1; done
}
# left_by_a_killed_server <folder>: the folder still holds the socket of a server that no longer
# works there. (A prefix copy made later may get a removed one's inode, and so the folder's name:
# its server works there; a server that ends by itself takes its socket away.)
left_by_a_killed_server() {
  [ -S "$1/socket" ] && [ -z "$(find /proc/[0-9]*/cwd -maxdepth 0 -lname "$1" 2>/dev/null)" ]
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

# A kill goes to the process of that pid only while it has that start time.
sleep 600 & sleeper=$!
helpers+=("$sleeper")
sleeper_start=$(_netns_start_time "$sleeper")
_netns_kill "$sleeper $((sleeper_start + 1))"
check "a kill with another start time leaves the process of that pid alone" running "$sleeper $sleeper_start"
_netns_kill "$sleeper $sleeper_start"
check "a kill with its start time ends it" absent running "$sleeper $sleeper_start"

start_owner killed
start_owner orphan
start_owner live ended
killed_processes=$(processes "$killed_ns" "$killed_prefix")
orphan_processes=$(processes "$orphan_ns" "$orphan_prefix")
live_processes=$(processes "$live_ns" "$live_prefix")
check "a run has its namespace, its prefix copy and a Wine server in it" case_running "$killed_ns" "$killed_prefix"
mapfile -t server_folders < <(server_folders "$killed_ns" "$killed_prefix"; server_folders "$orphan_ns" "$orphan_prefix")
check "the Wine servers of the killed runs work in their folders" all_exist "${server_folders[@]}"

# A case that ended through netns_end took its copy, its namespace and its session with it.
{ read -r ended_ns ended_prefix; ended_processes=$(cut -d' ' -f1,2); } <"$scratch/live.ended"
mapfile -t ended_server_folders < <(awk 'NR > 1 && $3 != "-" {print $3}' "$scratch/live.ended")
check "the ended case had a Wine server" [ ${#ended_server_folders[@]} -gt 0 ]
check "the ended case removed its prefix copy" absent test -e "$ended_prefix"
check "the ended case removed its namespace" absent has_namespace "$ended_ns"
check "nothing of the ended case's session runs" absent running "$ended_processes"
for folder in "${ended_server_folders[@]}"; do
  check "the ended case's Wine server left no folder: $folder" absent left_by_a_killed_server "$folder"
done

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
check "the sweep removed a killed run's namespace without its folder" absent has_namespace "$orphan_ns"
check "nothing of that namespace's session runs" absent running "$orphan_processes"
for folder in "${server_folders[@]}"; do
  check "the killed runs' Wine servers left no folder: $folder" absent left_by_a_killed_server "$folder"
done
check "the running run keeps its namespace, its prefix copy and its session" case_running "$live_ns" "$live_prefix"

# ---- made-up runs in a runs folder of the scratch folder (no sweep but ours looks there) ----
fake_clean=$scratch/clean
fake_runs=$(netns_runs_folder "$fake_clean")
fake_tmp=$scratch/tmp
hooks=$scratch/hooks
mkdir -p "$fake_runs" "$fake_tmp" "$hooks"

# fake_prefix <path>: a prefix copy as far as the sweep looks: its Wine folder named, its own inode
fake_prefix() { mkdir -p "$1"; echo wine-Fake00 >"$1/wineserver"; }
cat >"$scratch/fake_server.py" <<'EOF'
import os, signal, sys
if len(sys.argv) > 2:
    signal.signal(signal.SIGUSR1, lambda *_: os.chdir(sys.argv[2]))
os.chdir(sys.argv[1])
while True:
    signal.pause()
EOF
# fake_server <name> <folder> [<folder it moves to on SIGUSR1>]: a process that works in <folder>,
# as a Wine server does in its own; its pid goes into <name>_pid, its start time into <name>_start.
fake_server() {
  local name=$1 pid
  mkdir -p "$2"
  python3 "$scratch/fake_server.py" "${@:2}" &
  pid=$!
  helpers+=("$pid")
  for _ in $(seq 200); do [ "$(readlink "/proc/$pid/cwd")" = "$2" ] && break; sleep 0.05; done
  printf -v "${name}_pid" %s "$pid"
  printf -v "${name}_start" %s "$(_netns_start_time "$pid")"
}
server_folder_of() { echo "$fake_tmp/$(_netns_server_folder_name "$1")"; }
# on_lookup <server folder> <command>: runs the command once, just after the sweep has looked for
# the processes that work in a folder of that name (see the find below)
on_lookup() { echo "$2" >"$hooks/$(basename "$1")"; }

# A run whose cases are a server that moves elsewhere meanwhile, and a server with processes beside
# it in folders that only look like a server's.
run=zenta-zcase-$ended-$me
fake_prefix "$fake_runs/$run/$run-0"
moving_folder=$(server_folder_of "$fake_runs/$run/$run-0")
mkdir -p "$scratch/elsewhere"
touch "$scratch/elsewhere/keep"
fake_server moving "$moving_folder" "$scratch/elsewhere"
on_lookup "$moving_folder" "kill -USR1 $moving_pid
  for i in \$(seq 200); do [ \"\$(readlink /proc/$moving_pid/cwd)\" != '$scratch/elsewhere' ] || break; sleep 0.05; done"
fake_prefix "$fake_runs/$run/$run-1"
server_folder=$(server_folder_of "$fake_runs/$run/$run-1")
fake_server server "$server_folder"
decoys=()
for decoy in "$scratch/decoys/$(basename "$server_folder")" \
             "$scratch/decoys/wine-Other0/$(basename "$server_folder")"; do
  fake_server decoy "$decoy"
  touch "$decoy/keep"
  decoys+=("$decoy_pid $decoy_start")
done
# A link named like a run, to a folder with a case in it.
run=zenta-zlink-$ended-$me
mkdir -p "$scratch/linked/$run-0"
touch "$scratch/linked/$run-0/keep"
ln -s "$scratch/linked" "$fake_runs/$run"
# Namespaces of others with a process in each: one named by a folder in a run's folder, one under
# a link in the namespaces' folder named like a killed run's case.
others=()
for use in folder link; do
  ns=zforeign-$use-$$
  ip netns add "$ns"
  foreign+=("$ns")
  ip netns exec "$ns" sleep 600 &
  helpers+=("$!")
  for _ in $(seq 200); do [ "$(readlink "/proc/$!/ns/net")" = "$(stat -c 'net:[%i]' "/run/netns/$ns")" ] && break; sleep 0.05; done
  others+=("$ns $! $(_netns_start_time "$!")")
done
mkdir -p "$fake_runs/zenta-zcase-$ended-$me/zforeign-folder-$$"
ns_links+=("/run/netns/zenta-zlink-$ended-$me-0")
ln -s "/run/netns/zforeign-link-$$" "${ns_links[0]}"
# A run (looked at last) whose case's server ends meanwhile.
run=zenta-zrace-$ended-$me
fake_prefix "$fake_runs/$run/$run-0"
ending_folder=$(server_folder_of "$fake_runs/$run/$run-0")
fake_server ending "$ending_folder"
on_lookup "$ending_folder" "kill -9 $ending_pid
  while grep -q '^[0-9]* ([^)]*) [^Z]' /proc/$ending_pid/stat 2>/dev/null; do sleep 0.05; done"

sweep_rc=0
(
  find() { # find as usual, then the hook of the server folder looked for, if any
    command find "$@"
    local arg hook
    for arg in "$@"; do
      hook=$hooks/${arg##*/}
      if [ -f "$hook" ]; then bash "$hook"; rm -f "$hook"; fi
    done
  }
  export -f find
  export hooks
  bash "$here/sweep.sh" "$fake_clean"
) || sweep_rc=$?
check "the sweep goes on past a Wine server that ended while it looked" [ "$sweep_rc" = 0 ]
check "the sweep removed the run of that server" absent test -e "$fake_runs/zenta-zrace-$ended-$me"
check "a process that left the server folder meanwhile keeps running" running "$moving_pid $moving_start"
check "the folder it went to stays" test -e "$scratch/elsewhere/keep"
check "a link named like a run is not followed" test -e "$scratch/linked/zenta-zlink-$ended-$me-0/keep"
check "the sweep ended the prefix's Wine server" absent running "$server_pid $server_start"
check "and removed its folder" absent test -e "$server_folder"
for decoy in "${decoys[@]}"; do
  check "a process in a look-alike folder outside the prefix's Wine folder keeps running" running "$decoy"
done
check "the look-alike folders stay" all_exist "$scratch"/decoys/server-*/keep "$scratch"/decoys/wine-Other0/server-*/keep
for other in "${others[@]}"; do
  read -r ns pid start <<<"$other"
  check "another's namespace stays: $ns" ip netns exec "$ns" true
  check "the process in it keeps running: $ns" running "$pid $start"
done

rm "$scratch/live.hold"
owners=()
wait "$live_pid" || { echo "the live run failed:"; cat "$scratch/live.log"; failures=$((failures + 1)); }
check "the run that ended removed its folder" absent test -e "$live_run"
check "the run that ended removed its namespace" absent has_namespace "$live_ns"
check "nothing of the ended run's session runs" absent running "$live_processes"

[ "$failures" = 0 ]
