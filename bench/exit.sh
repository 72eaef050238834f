#!/usr/bin/env bash
# SIGTERM to the real program with a message box open, timed from the signal to the end.
#   bench/exit.sh [PROGRAM] [BEFORE-PROGRAM] [RUNS]
# Cases: a box of the start-up (a folder where the note file should be: "could not be read"),
# and the exit's own box (a file where the settings folder should be: the position cannot be
# saved). Each run starts afresh under Xvfb with openbox (tests/desktop/run.sh); a program still
# there 10 s after the signal is killed and counted as "stuck". With a second program, both are
# measured side by side.
set -u
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-build/vantaSTRIP42}")
before=${2:-}
[ -n "$before" ] && before=$(realpath "$before")
runs=${3:-5}

inside=$(mktemp)
trap 'rm -f "$inside"' EXIT
cat > "$inside" <<'INSIDE'
#!/usr/bin/env bash
set -u
ms() { date +%s%3N; }
# One run: $1 program, $2 case; prints the milliseconds from the signal to the end, or "stuck".
one() {
  local program=$1 case=$2 home
  home=$(mktemp -d)
  export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state"
  mkdir -p "$home/config/vantaSTRIP42" "$home/data/vantaSTRIP42"
  local ini="$home/config/vantaSTRIP42/vantaSTRIP42.ini"
  printf '[vantaSTRIP42\\Version]\nRuntime=1\nInstallPath=C:%s\n' "$(echo "$home/data/vantaSTRIP42" | tr / '\\')" > "$ini"
  case $case in
    startup) mkdir "$home/data/vantaSTRIP42/quicknote.v42" ;;
    exit) ;;
  esac
  (cd "$home/data/vantaSTRIP42" && exec "$program") > /dev/null 2>&1 &
  local pid=$! box=""
  # The box: a dialog window of the program, viewable.
  for _ in $(seq 1 60); do
    sleep 0.1
    [ "$case" = exit ] && break
    for id in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
      xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && box=$id
    done
    [ -n "$box" ] && break
  done
  if [ "$case" = startup ] && [ -z "$box" ]; then
    kill -KILL $pid; wait $pid 2>/dev/null; rm -rf "$home"; echo nobox; return
  fi
  if [ "$case" = exit ]; then
    sleep 2.5  # the panel is up
    rm -rf "$home/config/vantaSTRIP42"; echo blocked > "$home/config/vantaSTRIP42"
  fi
  sleep 0.3
  local t0; t0=$(ms)
  kill -TERM $pid
  local result=stuck
  for _ in $(seq 1 1000); do
    kill -0 $pid 2>/dev/null || { result=$(( $(ms) - t0 )); break; }
    sleep 0.01
  done
  if [ "$result" = stuck ]; then kill -KILL $pid 2>/dev/null; fi
  wait $pid 2>/dev/null
  rm -rf "$home"
  echo "$result"
}
summary() {  # label, then the results
  local label=$1; shift
  local stuck=0 nums=()
  for r in "$@"; do
    case $r in stuck) stuck=$((stuck + 1)) ;; nobox) ;; *) nums+=("$r") ;; esac
  done
  local median=- max=-
  if [ ${#nums[@]} -gt 0 ]; then
    median=$(printf '%s\n' "${nums[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    max=$(printf '%s\n' "${nums[@]}" | sort -n | tail -1)
  fi
  printf '%-34s runs %2d  ended %2d  stuck %2d  median %6s ms  max %6s ms\n' "$label" $# ${#nums[@]} $stuck "$median" "$max"
}
for case in startup exit; do
  for who in after before; do
    prog=$PROGRAM; [ $who = before ] && prog=$BEFORE
    [ -z "$prog" ] && continue
    results=()
    for _ in $(seq 1 "$RUNS"); do results+=("$(one "$prog" $case)"); done
    label="$case box, $who"; [ -z "$BEFORE" ] && label="$case box"
    summary "$label" "${results[@]}"
  done
done
INSIDE
chmod +x "$inside"
PROGRAM="$program" BEFORE="$before" RUNS="$runs" bash "$here/../tests/desktop/run.sh" "$inside"
