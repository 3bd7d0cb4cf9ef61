# shellcheck shell=bash
# Shared by the host gates: one report line per check, where logs go, and finding the gate tools.
# Sourced by a check script after it sets `here` (the project root).

failures=0
pass() { echo "hosts: pass  $*"; }
fail() {
  echo "hosts: FAIL  $*"
  failures=$((failures + 1))
}
skip() { echo "hosts: skip  $*"; }
# The status a check script ends with.
verdict() { [ "$failures" = 0 ]; }
# Ends a check whose tool is missing: with 77, the status CTest takes as a skip (tests/hosts), or
# as a failure when TUNDRA_REQUIRE_GATES=1 made it one.
not_run() {
  verdict || exit
  exit 77
}
# gate CHECK [ARGUMENT...]: runs a check script, a skip counting as a pass.
gate() { "$@" || [ $? = 77 ]; }

# Full tool output is kept here for a failure to be read afterwards.
logs=${TUNDRA_HOSTS_LOGS:-"$here/build/hosts"}
mkdir -p "$logs"

# Where CI keeps the Linux validators: beside the clone.
beside_clone=../shared/validators/linux-x86_64
# gate_tool GATE VARIABLE [NAME]: sets `tool` to the gate's program: VARIABLE, else NAME on PATH,
# else NAME in $beside_clone. When none is there, says which gate does not run and returns 1;
# with TUNDRA_REQUIRE_GATES=1 that is a failure, so CI can never skip a gate silently.
gate_tool() {
  local gate=$1 variable=$2 name=${3:-} why
  tool=${!variable:-}
  [ -n "$tool" ] || [ -z "$name" ] || tool=$(command -v "$name" || true)
  [ -n "$tool" ] || [ -z "$name" ] || [ ! -e "$here/$beside_clone/$name" ] ||
    tool=$(cd "$here/$beside_clone" && pwd)/$name
  [ -n "$tool" ] && [ -x "$tool" ] && [ -f "$tool" ] && return 0
  if [ -n "${!variable:-}" ]; then
    why="$variable=${!variable} is not an executable file"
  else
    why="$variable is not set${name:+, and no $name is on PATH or in $beside_clone}"
  fi
  if [ "${TUNDRA_REQUIRE_GATES:-0}" = 1 ]; then
    fail "$gate: not run: $why (TUNDRA_REQUIRE_GATES=1)"
  else
    skip "$gate: not run: $why"
  fi
  return 1
}

# logged LOG COMMAND...: runs the command with its output, Windows line ends made Unix ones, and
# the shell's word on a crash ("Bus error") in LOG; returns its status.
logged() {
  local log=$1
  shift
  bash -c '"$@"; exit $?' logged "$@" >"$log.raw" 2>&1 && status=0 || status=$?
  tr -d '\r' <"$log.raw" >"$log"
  rm -f "$log.raw"
  return "$status"
}
# Windows programs run in the prefix that the caller set in TUNDRA_WINEPREFIX.
# shellcheck disable=SC2034 # read by the check scripts
wine_run=("$here/scripts/windows/wine-run")
