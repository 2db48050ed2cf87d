#!/usr/bin/env bash
# The demo's window script run RUNS times on a busy machine, as ./run demo runs it, counting
# the runs that finish. Not part of the suite: it loads the machine for minutes.
#   tests/host/demo_script_under_load.sh BUILD RUNS pinned   two cores (taskset -c 0,1), four
#                                                          busy loops and a loop of synced writes
#   tests/host/demo_script_under_load.sh BUILD RUNS heavy [N]  N busy loops (three times the
#                                                          cores by default; fewer on a machine
#                                                          already busy, for a load of three
#                                                          times the cores in all)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:?the build folder}
runs=${2:?how many runs}
load=${3:?pinned or heavy}
host="$build/tarok-host"
work=$(mktemp -d)
loaders=()
stop_load() {
  for pid in "${loaders[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${loaders[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop_load EXIT

pin=()
case "$load" in
  pinned)
    pin=(taskset -c 0,1)
    for _ in 1 2 3 4; do "${pin[@]}" bash -c 'while :; do :; done' & loaders+=($!); done
    "${pin[@]}" bash -c "while :; do dd if=/dev/zero of='$work/disk' bs=1M count=20 conv=fsync status=none; done" &
    loaders+=($!)
    ;;
  heavy)
    for _ in $(seq "${4:-$((3 * $(nproc)))}"); do bash -c 'while :; do :; done' & loaders+=($!); done
    ;;
  *) echo "load: pinned or heavy" >&2; exit 2 ;;
esac

export QT_QPA_PLATFORM=offscreen
finished=0
for run in $(seq "$runs"); do
  out="$work/out$run"
  mkdir -p "$out"
  "$host" init-db "$out/db" > /dev/null
  "$host" sync --db "$out/db" > /dev/null
  if "${pin[@]}" "$host" liberacao --db "$out/db" --script host/demo.d/liberacao.script --screenshots "$out" \
       > "$work/log$run" 2>&1; then
    finished=$((finished + 1))
  else
    echo "run $run:"; grep -E 'FAILED|failed at' "$work/log$run" | sed 's/^/  /'
  fi
  rm -rf "$out"
done
echo "$finished of $runs finished ($load)"
