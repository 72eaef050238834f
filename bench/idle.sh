#!/usr/bin/env bash
# The real program's CPU time and peak memory over 60 seconds idle under Xvfb.
set -eu
program=${1:-build/vantaSTRIP42}
seconds=${2:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$work/data/vantaSTRIP42"
cd "$work/data/vantaSTRIP42"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c "
  '$(realpath "$OLDPWD/$program" 2>/dev/null || echo "$program")' & pid=\$!
  sleep $seconds
  awk '/VmHWM|VmRSS/ {print}' /proc/\$pid/status
  awk '{printf \"cpu seconds: %.2f\n\", (\$14+\$15)/100}' /proc/\$pid/stat
  kill -TERM \$pid; wait \$pid"
