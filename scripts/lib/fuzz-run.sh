# shellcheck shell=bash
# Sourced helper: builds one fuzzer in the asan preset's build (ASan and UBSan, shared with
# scripts/check-sanitizers asan) and runs it in libFuzzer's fork mode, which keeps going after a
# finding so that one run collects every distinct one.
#
#   fuzz_run TARGET SECONDS JOBS SEEDS [LIBFUZZER OPTIONS...]
#
# New inputs collect in BUILD/tests/fuzz/runs/TARGET/corpus and findings in .../findings (the seeds
# stay untouched). It prints the executions and findings and fails if anything was found.

fuzz_run() {
  local target=$1 seconds=$2 jobs=$3 seeds=$4
  shift 4
  local source
  source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  local build_dir="$source/build-asan"
  "$source/scripts/build" asan "$target"

  local work="$build_dir/tests/fuzz/runs/$target"
  mkdir -p "$work/corpus" "$work/findings"
  local log="$work/last-run.log" known
  known=$(find "$work/findings" -type f | sort)
  local started=$SECONDS
  # libFuzzer's own exit code says only whether the last job failed; the findings say the rest.
  (cd "$work" && "$build_dir/tests/fuzz/$target" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 \
    -ignore_ooms=1 -max_total_time="$seconds" -artifact_prefix="$work/findings/" "$@" \
    "$work/corpus" "$seeds") >"$log" 2>&1 || true

  local executions found
  executions=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
  found=$(comm -13 <(echo "$known") <(find "$work/findings" -type f | sort) | sed '/^$/d')
  # A worker that is still running when the run ends may leave an artefact that no input causes
  # (seen as an empty crash file); only a finding that fails again when replayed counts.
  local finding replayed=()
  for finding in $found; do
    if (cd "$work" && timeout 120 "$build_dir/tests/fuzz/$target" "$finding" >"$work/replay-$(basename "$finding").log" 2>&1); then
      echo "$target: $(basename "$finding") does not fail when replayed (log: $work/replay-$(basename "$finding").log)"
    else
      replayed+=("$finding")
    fi
  done
  found=$(printf '%s\n' "${replayed[@]}" | sed '/^$/d')
  echo "$target: ${executions:-0} executions on $jobs workers in $((SECONDS - started)) s," \
    "$(echo -n "$found" | grep -c '^') findings (log: $log)"
  if [ -n "$found" ]; then
    echo "$found"
    grep -oE '(ERROR: [A-Za-z]+: [a-z-]+|runtime error: .*|[a-z]+ fuzzer: .*)' "$log" | sort | uniq -c | head -n 20
    return 1
  fi
  grep -q 'INFO: exiting' "$log" || { tail -n 20 "$log"; return 1; }
}
