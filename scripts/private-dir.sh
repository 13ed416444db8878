# Sourced: a private directory for a program that keeps files beside itself (the plug-ins keep
# name.dat and Default\ in the host program's directory), so tests of such programs run side by side.
#
#   private_program_dir <program> <dir>   makes <dir> afresh with hard links (symbolic ones across
#                                         file systems) to the programs, libraries and drivers beside
#                                         <program>, and prints the program's path in <dir>.
# Nothing else is linked: the files the programs write there start absent, and writing them never
# reaches the build's directory.
private_program_dir() {
  local from file
  from=$(cd "$(dirname "$1")" && pwd)
  rm -rf "$2"
  mkdir -p "$2"
  for file in "$from"/*.exe "$from"/*.dll "$from"/*.sys; do
    [ -f "$file" ] || continue
    ln -f "$file" "$2/" 2>/dev/null || ln -sf "$file" "$2/"
  done
  echo "$2/$(basename "$1")"
}
