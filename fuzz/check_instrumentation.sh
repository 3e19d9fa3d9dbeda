#!/usr/bin/env bash

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that the fuzz build sees the code it fuzzes. Run by the fuzz build's CTest.
#
#   check_instrumentation.sh libraries DIR
#       Every object of every static library under DIR holds libFuzzer's coverage counters
#       (a __sancov_cntrs section): a library built without -fsanitize=fuzzer-no-link fails.
#
#   check_instrumentation.sh coverage TARGET SEEDS OBJECT...
#       Runs TARGET for a few thousand executions from the seed corpus SEEDS (into a scratch
#       corpus, so SEEDS is left as it is) and compares the edges covered (libFuzzer's final
#       "cov:") with the counters of the harness's own OBJECTs. With only the harness
#       instrumented, a run can cover at most one edge per harness counter; covering more
#       proves that the libraries it calls report their edges too.
set -euo pipefail

# The number of coverage counters (one byte each) in the objects or archives given.
counters() {
  size -A -d "$@" | awk '$1 == "__sancov_cntrs" { total += $2 } END { print total + 0 }'
}

check_libraries() {
  local dir="$1" archive member
  local -a archives
  mapfile -t archives < <(find "$dir" -name 'lib*.a' | sort)
  if ((${#archives[@]} == 0)); then
    echo "no static library under $dir" >&2
    return 1
  fi
  local status=0 objects=0
  for archive in "${archives[@]}"; do
    # size -A prints "member (ex archive):" before each member's sections.
    while read -r member; do
      echo "not instrumented: $archive($member)" >&2
      status=1
    done < <(size -A -d "$archive" | awk '
      / \(ex .*\):$/ { if (member != "" && !seen) print member; member = $1; seen = 0; next }
      $1 == "__sancov_cntrs" { seen = 1 }
      END { if (member != "" && !seen) print member }')
    objects=$((objects + $(ar t "$archive" | wc -l)))
  done
  if ((status == 0)); then
    echo "every object of ${#archives[@]} libraries ($objects objects) holds coverage counters"
  fi
  return "$status"
}

check_coverage() {
  local target="$1" seeds="$2"
  shift 2
  local runs=5000 harness cov scratch log
  harness=$(counters "$@")
  scratch=$(mktemp -d)
  # shellcheck disable=SC2064  # the path is fixed now
  trap "rm -rf '$scratch'" EXIT
  log="$scratch/log"
  mkdir "$scratch/corpus"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1 \
    "$target" "$scratch/corpus" "$seeds" -runs="$runs" -seed=1 -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$scratch/" >"$log" 2>&1; then
    cat "$log" >&2
    echo "$(basename "$target"): the run from the seeds failed" >&2
    return 1
  fi
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -n 1 | awk '{ print $2 }')
  if [[ -z "$cov" ]]; then
    cat "$log" >&2
    echo "$(basename "$target"): no cov: figure in the run's log" >&2
    return 1
  fi
  echo "$(basename "$target"): cov: $cov after $runs runs from the seeds; the harness alone" \
    "holds $harness counters"
  if ((cov <= harness)); then
    echo "$(basename "$target"): coverage stays within the harness: the libraries it calls" \
      "are not instrumented" >&2
    return 1
  fi
}

case "${1:-}" in
  libraries) check_libraries "$2" ;;
  coverage)
    shift
    check_coverage "$@"
    ;;
  *)
    echo "usage: check_instrumentation.sh libraries DIR | coverage TARGET SEEDS OBJECT..." >&2
    exit 2
    ;;
esac
