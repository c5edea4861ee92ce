#!/usr/bin/env bash
# Builds (installing what is missing) and runs every test through ctest. Window tests run under
# a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
jobs="$(nproc)"
if [ "$jobs" -gt 12 ]; then jobs=12; fi
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir build --output-on-failure -j "$jobs" "$@"
fi
exec ctest --test-dir build --output-on-failure -j "$jobs" "$@"
