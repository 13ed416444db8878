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
#   netns_case_processes <namespace> [<prefix>] what runs in the namespace or serves the prefix
#   netns_release_case <namespace> [<prefix>]   stops everything inside the namespace and the Wine
#                                               server of the prefix, removes both and the servers'
#                                               folders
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

_netns_is_folder() { # _netns_is_folder <path>: a folder itself, not a link to one (one look at the path)
  [ "$(stat -c %F -- "$1" 2>/dev/null)" = directory ]
}

# A Wine server works in <tmp>/<Wine folder>/server-<device>-<inode>: the Wine folder (wine-XXXXXX)
# is the one the prefix's file "wineserver" names, device and inode are the prefix's (hex). <tmp> is
# the server's TMPDIR, which the sweep does not know; the rest of the path is the prefix's own.
_netns_server_folder_name() { # _netns_server_folder_name <prefix>: "<Wine folder>/server-<device>-<inode>"
  local wine_folder device inode kind
  # One look at the prefix: a folder (not a link in place of one), and its device and inode.
  read -r device inode kind < <(stat -c '%D %i %F' -- "$1" 2>/dev/null) || return 0
  [ "$kind" = directory ] || return 0
  wine_folder=$(cat "$1/wineserver" 2>/dev/null) || return 0
  [[ $wine_folder =~ ^wine-[A-Za-z0-9]+$ ]] || return 0
  printf '%s/server-%s-%x\n' "$wine_folder" "$device" "$inode"
}

# _netns_is_server_folder <path> [<server folder name>]: true for an absolute path that ends in that
# name (any Wine server's folder form without one).
_netns_is_server_folder() {
  if [ -n "${2:-}" ]; then
    [[ $1 == /*/"$2" ]]
  else
    [[ $1 =~ ^/.+/wine-[A-Za-z0-9]+/server-[0-9a-f]+-[0-9a-f]+$ ]]
  fi
}

# _netns_process <pid>: "<start time> <network namespace> <working folder>" of one process, all read
# between two reads of its start time, so that they belong to one process; fails when it went away.
_netns_process() {
  local before after net cwd
  before=$(_netns_start_time "$1")
  [ -n "$before" ] || return 1
  net=$(readlink "/proc/$1/ns/net" 2>/dev/null) || net=-
  cwd=$(readlink "/proc/$1/cwd" 2>/dev/null) || cwd=-
  after=$(_netns_start_time "$1")
  [ "$before" = "$after" ] || return 1
  echo "$before $net $cwd"
}

# netns_case_processes <namespace> [<prefix>]: "<pid> <start time> <server folder>" of every process
# started in the namespace and of every Wine server of the prefix ("-" for no server folder).
# A pid that ends meanwhile is left out; a symbolic link in place of the prefix is not followed.
netns_case_processes() {
  local ns=$1 prefix=${2:-} name='' net pid start pid_net cwd
  [ -z "$prefix" ] || name=$(_netns_server_folder_name "$prefix")
  net=''
  # The namespace file itself: a link in its place names another namespace, and no process is in it.
  [ -z "$ns" ] || net=$(stat -c 'net:[%i]' "/run/netns/$ns" 2>/dev/null) || net=
  {
    [ -z "$net" ] || ip netns pids "$ns" 2>/dev/null || true
    [ -z "$name" ] || find /proc/[0-9]*/cwd -maxdepth 0 -lname "*/$name" 2>/dev/null | cut -d/ -f3 || true
  } | sort -un | while read -r pid; do
    read -r start pid_net cwd < <(_netns_process "$pid") || continue
    if _netns_is_server_folder "$cwd" "$name"; then
      # A server of the prefix, or (without a prefix) one that runs in the namespace.
      [ -n "$name" ] || [ "$pid_net" = "$net" ] || continue
      echo "$pid $start $cwd"
    elif [ -n "$net" ] && [ "$pid_net" = "$net" ]; then
      echo "$pid $start -"
    fi
  done
}

_netns_kill() { # _netns_kill <"pid start time"...>: kills each that still runs with that start time, waits until gone
  local entry pid start
  for entry in "$@"; do
    read -r pid start <<<"$entry"
    [ "$(_netns_start_time "$pid")" != "$start" ] || kill -9 "$pid" 2>/dev/null || true
  done
  for entry in "$@"; do
    read -r pid start <<<"$entry"
    for _ in $(seq 100); do
      [ "$(_netns_start_time "$pid")" = "$start" ] || break
      sleep 0.1
    done
  done
}

# _netns_remove_server_folder <folder>: what a killed server leaves (its lock and socket), then the
# folder; nothing through a symbolic link, nothing else of what lies there.
_netns_remove_server_folder() {
  _netns_is_folder "$1" && _netns_is_folder "${1%/*}" || return 0
  rm -f -- "$1/lock" "$1/socket"
  rmdir -- "$1" 2>/dev/null || true
}

netns_release_case() {
  local ns=$1 prefix=${2:-} pid start folder victims=() folders=()
  while read -r pid start folder; do
    victims+=("$pid $start")
    [ "$folder" = - ] || folders+=("$folder")
  done < <(netns_case_processes "$ns" "$prefix")
  # Everything started in the namespace: the session's server and services, a program left over.
  _netns_kill "${victims[@]}"
  ip netns del "$ns" 2>/dev/null || true
  for folder in "${folders[@]}"; do _netns_remove_server_folder "$folder"; done
  [ -z "$prefix" ] || [ -L "$prefix" ] || rm -rf "$prefix"
}

# The namespaces, as files in /run/netns (where ip keeps them); a link there is none of ours.
_netns_namespaces() { find /run/netns -mindepth 1 -maxdepth 1 -type f -printf '%f\n' 2>/dev/null || true; }

netns_release_run() {
  local folder=$1 run ns prefix
  run=$(basename "$folder")
  # Only the names of this run's cases: another name in its folder is no namespace of the run.
  for ns in $(_netns_namespaces | grep -x -- "$run-[0-9][0-9]*"); do
    netns_release_case "$ns" "$folder/$ns"
  done
  for prefix in "$folder"/*/; do  # copies whose namespace is already gone
    prefix=${prefix%/}
    [[ ${prefix##*/} =~ ^$run-[0-9]+$ ]] || continue
    ! _netns_is_folder "$prefix" || netns_release_case "$(basename "$prefix")" "$prefix"
  done
  rm -rf "$folder"
}

_netns_sweep_locked() {
  local folder ns
  for folder in "$1"/zenta-*/; do
    folder=${folder%/}
    _netns_is_folder "$folder" || continue  # a link named like a run is not followed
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
