#!/usr/bin/env bash
# Cost of the game in a window: starts build/veltrano riding level 1 at 1280x720 under Xvfb (or on
# the current display with --display), replaying docs/examples/ride_level1.json, and prints the
# cores the process keeps busy, the frames per second it shows and its resident memory.
#
#   bench/window_bench.sh [--seconds N] [--warmup S] [--runs R] [--display] [-- extra game options]
#
# Cores: utime + stime from /proc/<pid>/stat over N seconds (after S seconds of the ride), divided
# by the wall time. Memory: VmRSS (and the peak, VmHWM) from /proc/<pid>/status at the end of the
# N seconds. Frames per second: the game's own "window: ... frames per second" line, written when
# the window closes (the bench closes it with SIGTERM). Level 1 is finished after about 9 s, so the
# default 1 + 6 s stays on the ride.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=6
warmup=1
runs=1
use_display=0
extra=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --warmup) warmup="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --display) use_display=1; shift ;;
    --) shift; extra=("$@"); break ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "window_bench: unknown option $1" >&2; exit 2 ;;
  esac
done
for v in "$seconds" "$warmup" "$runs"; do
  [[ "$v" =~ ^[0-9]+([.][0-9]+)?$ ]] || { echo "window_bench: $v is not a number of seconds or runs" >&2; exit 2; }
done

bin="${VELTRANO_BIN:-build/veltrano}"
[[ -x "$bin" ]] || { echo "window_bench: $bin not built (cmake --build build --target veltrano)" >&2; exit 1; }

if [[ $use_display -eq 0 && -z "${WINDOW_BENCH_IN_XVFB:-}" ]]; then
  command -v xvfb-run >/dev/null || { echo "window_bench: xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }
  args=(--seconds "$seconds" --warmup "$warmup" --runs "$runs" --display)
  [[ ${#extra[@]} -gt 0 ]] && args+=(-- "${extra[@]}")
  WINDOW_BENCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "${args[@]}"
fi

tick=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Busy jiffies (utime + stime) of a process.
busy() {
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }  # fields after the command name, which may hold spaces
  read -r -a f <<<"$stat"
  echo $((f[11] + f[12]))  # fields 14 and 15 of the whole line
}

for ((run = 1; run <= runs; ++run)); do
  log="$work/run$run.log"
  "$bin" --level 1-1 --input docs/examples/ride_level1.json --window 1280x720 --offline \
    --data-dir "$work/data$run" "${extra[@]}" >"$log" 2>&1 &
  pid=$!
  # The ride starts once the scene is loaded.
  for ((i = 0; i < 600; ++i)); do
    grep -q 'loaded scene' "$log" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "window_bench: the game ended before the ride; its log:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep "$warmup"
  b0=$(busy "$pid")
  t0=$(date +%s.%N)
  sleep "$seconds"
  b1=$(busy "$pid")
  t1=$(date +%s.%N)
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$pid" || true
  fps=$(sed -n 's/.*window: .* \([0-9.]*\) frames per second.*/\1/p' "$log" | tail -1)
  awk -v b="$((b1 - b0))" -v tick="$tick" -v t0="$t0" -v t1="$t1" -v rss="$rss" -v hwm="$hwm" \
    -v fps="${fps:-?}" -v run="$run" 'BEGIN {
      cores = b / tick / (t1 - t0);
      printf "run %d: cores %.2f, frames per second %s, CPU per frame %.1f ms, resident %.1f MB (peak %.1f MB)\n",
             run, cores, fps, (fps > 0 ? cores * 1000 / fps : 0), rss / 1024, hwm / 1024 }'
done
