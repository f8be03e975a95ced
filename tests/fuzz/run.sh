#!/usr/bin/env bash
# Runs each fuzz target of the fuzz build for SECONDS (default 5) from its seed corpus, with
# the limits a reader must keep: 1 s an input, 512 MB a single allocation, 2 GB in all.
# New inputs go to a scratch folder; a finding is written to build/fuzz/findings/ and ends
# the script with status 1. Usage: tests/fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-5}"
shift || true
build="${CP_FUZZ_BUILD:-build/fuzz}/tests/fuzz"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
mkdir -p build/fuzz/findings
status=0
for target in "${targets[@]}"; do
  scratch="$(mktemp -d)"
  echo "== $target (${seconds} s)"
  if ! "$build/$target" -max_total_time="$seconds" -timeout=1 -malloc_limit_mb=512 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$target-" \
       "$scratch" "tests/fuzz/corpus/$target" 2>"build/fuzz/findings/$target.log"; then
    echo "!! $target found a fault: build/fuzz/findings/$target.log"
    tail -n 40 "build/fuzz/findings/$target.log"
    status=1
  else
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "build/fuzz/findings/$target.log" || true
  fi
  rm -rf "$scratch"
done
exit "$status"
