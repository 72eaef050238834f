#!/usr/bin/env bash
# Where the strip's resident memory goes beyond a bare Qt window's: each program idle on an Xvfb
# of its own (default settings), then the resident kB of every mapping (library, font, heap) from
# /proc/PID/smaps, the strip's less the bare window's, largest first.
#
# usage: bench/rss_by_mapping.sh [-s SECONDS] [-n LINES] PROGRAM
#   PROGRAM      the build to look at (e.g. build/vantaSTRIP42)
#   -s SECONDS   idle time before the look (default 8)
#   -n LINES     mappings shown (default 30)
# The bare window is bench/vs_bare_window beside PROGRAM's build (BARE= overrides).
set -u

seconds=8
lines=30
while getopts "s:n:" opt; do
  case $opt in
    s) seconds=$OPTARG ;;
    n) lines=$OPTARG ;;
    *) sed -n '2,10p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
program=$(realpath "${1:?usage: rss_by_mapping.sh [options] PROGRAM}")
bare=$(realpath "${BARE:-$(dirname "$program")/bench/vs_bare_window}")
[ -x "$program" ] || { echo "rss_by_mapping: no program at $program"; exit 1; }
[ -x "$bare" ] || { echo "rss_by_mapping: no bare window at $bare"; exit 1; }

work=$(mktemp -d /tmp/rss_by_mapping.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2> /dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

look() { # name program: leaves $work/name.smaps and the VmRSS in $work/name.rss
  local dir="$work/$1" n display="" xpid cpid
  mkdir -p "$dir/home" "$dir/config" "$dir/data/vantaSTRIP42" "$dir/runtime"
  chmod 700 "$dir/runtime"
  exec 3> "$dir/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$dir/xvfb.log" 2>&1 &
  xpid=$!
  exec 3>&-
  pids+=("$xpid")
  for _ in $(seq 1 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
  n=$(head -1 "$dir/display")
  (
    cd "$dir/data/vantaSTRIP42" &&
      DISPLAY=":$n" QT_QPA_PLATFORM=xcb HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" \
        XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/runtime" exec "$2"
  ) > "$dir/client.log" 2>&1 &
  cpid=$!
  pids+=("$cpid")
  sleep "$seconds"
  cp "/proc/$cpid/smaps" "$work/$1.smaps" 2> /dev/null
  awk '/^VmRSS/ {print $2}' "/proc/$cpid/status" > "$work/$1.rss" 2> /dev/null
  kill -TERM "$cpid" 2> /dev/null
  wait "$cpid" 2> /dev/null
  kill -TERM "$xpid" 2> /dev/null
}

look strip "$program" &
look bare "$bare" &
wait
[ -s "$work/strip.smaps" ] && [ -s "$work/bare.smaps" ] || { echo "rss_by_mapping: a program died"; exit 1; }

by_path() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { p = $6; if (p == "") p = "[anon]"; next }
       /^Rss:/ { s[p] += $2 }
       END { for (k in s) print k, s[k] }' "$1" | sort
}
strip_rss=$(cat "$work/strip.rss") bare_rss=$(cat "$work/bare.rss")
printf 'VmRSS: strip %s kB, bare window %s kB, ratio %s\n' "$strip_rss" "$bare_rss" \
  "$(awk -v a="$strip_rss" -v b="$bare_rss" 'BEGIN { printf "%.2f", a / b }')"
printf '%8s %8s %8s  %s\n' "more kB" strip bare mapping
join -a1 -a2 -e0 -o 0,1.2,2.2 <(by_path "$work/strip.smaps") <(by_path "$work/bare.smaps") |
  awk '{ d = $2 - $3; if (d != 0) printf "%8d %8d %8d  %s\n", d, $2, $3, $1 }' | sort -rn | head -n "$lines"
