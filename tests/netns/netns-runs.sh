# Sourced: what a network-namespace test run makes, under names that say who owns it, and its
# removal. A run is one script that sources wine-netns.sh; its things are
#   zenta-<tag>-<pid>-<start>           the run's name: the pid and start time of the script
#                                       (/proc/<pid>/stat), so a reused pid is another owner
#   <runs folder>/<run>/                the run's folder in the build tree (netns_runs_folder)
#   <run>-<n>                           its n-th namespace, with the links and the Wine session of
#                                       one case; the case's prefix copy is <runs folder>/<run>/<run>-<n>
# A run removes its things itself (each case at its end, the rest in its EXIT trap). A run killed
# with SIGKILL (ctest at a time-out) runs no trap: its copies (0.6 to 3 GB each), namespaces and
# Wine servers stay until netns_sweep, which the next run and the tests' fixture call. The sweep
# removes only what belongs to an owner that no longer runs, so runs side by side keep theirs.
#
#   netns_runs_folder <clean prefix>            the folder of the runs of that build tree
#   netns_run_name <tag>                        the name of a run owned by this script
#   netns_release_case <namespace> [<prefix>]   stops everything inside the namespace and the Wine
#                                               server of the prefix, removes both
#   netns_release_run <run folder>              the same for every case of the run, then the folder
#   netns_sweep <runs folder>                   releases the runs and namespaces of owners gone

netns_runs_folder() { echo "$1-netns"; }

_netns_start_time() { # _netns_start_time <pid>: the process's start time, nothing when it is gone
  local stat fields
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  read -ra fields <<<"${stat##*) }"  # fields from the state (field 3) on; the name may hold spaces
  [ "${fields[0]}" = Z ] || echo "${fields[19]}"
}

netns_run_name() { echo "zenta-$1-$$-$(_netns_start_time $$)"; }

# netns_owner_gone <name of a run or namespace>: true when the name is ours and its owner no longer
# runs; false for a live owner and for names of others.
netns_owner_gone() {
  [[ $1 =~ ^zenta-[a-z0-9]+-([0-9]+)-([0-9]+)(-[0-9]+)?$ ]] || return 1
  [ "$(_netns_start_time "${BASH_REMATCH[1]}")" != "${BASH_REMATCH[2]}" ]
}

_netns_wine_servers() { # _netns_wine_servers <prefix>: pids of the Wine servers of that prefix
  # A server works in <server folder>/server-<device>-<inode of the prefix>, both in hex.
  local id
  id=$(printf 'server-%s-%x' "$(stat -c %D "$1")" "$(stat -c %i "$1")") || return 0
  find /proc/[0-9]*/cwd -maxdepth 0 -lname "*/$id" 2>/dev/null | cut -d/ -f3 || true
}

_netns_kill() { # _netns_kill <pids...>: kills them and waits until they are gone
  [ $# -gt 0 ] || return 0
  kill -9 "$@" 2>/dev/null || true
  local pid tries
  for pid in "$@"; do
    for tries in $(seq 100); do
      [ -n "$(_netns_start_time "$pid")" ] || break
      sleep 0.1
    done
  done
}

netns_release_case() {
  local ns=$1 prefix=${2:-} servers=() folders=() pid
  if [ -n "$prefix" ] && [ -d "$prefix" ]; then
    mapfile -t servers < <(_netns_wine_servers "$prefix")
    for pid in "${servers[@]}"; do folders+=("$(readlink "/proc/$pid/cwd")"); done
  fi
  # Everything started in the namespace: the session's server and services, a program left over.
  _netns_kill "${servers[@]}" $(ip netns pids "$ns" 2>/dev/null)
  ip netns del "$ns" 2>/dev/null || true
  # A killed server leaves its socket folder behind.
  [ ${#folders[@]} -eq 0 ] || rm -rf "${folders[@]}"
  [ -z "$prefix" ] || rm -rf "$prefix"
}

_netns_namespaces() { ip netns list 2>/dev/null | awk '{print $1}'; }

netns_release_run() {
  local folder=$1 run ns prefix
  run=$(basename "$folder")
  for ns in $(_netns_namespaces | grep -x -- "$run-[0-9]*"); do
    netns_release_case "$ns" "$folder/$ns"
  done
  for prefix in "$folder"/*/; do  # copies whose namespace is already gone
    [ ! -d "$prefix" ] || netns_release_case "$(basename "$prefix")" "${prefix%/}"
  done
  rm -rf "$folder"
}

_netns_sweep_locked() {
  local folder ns
  for folder in "$1"/zenta-*/; do
    [ -d "$folder" ] || continue
    folder=${folder%/}
    if netns_owner_gone "$(basename "$folder")"; then
      echo "removing $folder and its namespaces, left by a run that was killed"
      netns_release_run "$folder"
    fi
  done
  # Namespaces whose run folder is gone (a removed build tree, another build tree's killed run).
  for ns in $(_netns_namespaces); do
    if netns_owner_gone "$ns"; then
      echo "removing the namespace $ns, left by a run that was killed"
      netns_release_case "$ns"
    fi
  done
}

netns_sweep() { with_lock "$1.lock" _netns_sweep_locked "$1"; }
