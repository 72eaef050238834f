#!/usr/bin/env bash
# The idle cost of the strip side by side with conky showing the same figures every second.
#
# Every run gets an Xvfb of its own, and all runs go at once: the strip in styles 1, 20, 22 and
# 23 (for one build, or for a base build as well), conky with the equivalent text of each style,
# and a bare Qt window for the memory floor. After a warm-up each is measured for SECONDS: CPU
# of all its threads (schedstat) in ms per minute, and its resident memory at the end. Then each
# runs under callgrind with the instrumentation switched on only after start-up, to count the
# instructions of one display tick (a second of idle: both timers, the paints, the X traffic).
#
# usage: bench/side_by_side.sh [-s SECONDS] [-w WARM_SECONDS] [-n ROUNDS] [-c CALLGRIND_SECONDS]
#                              [-b BASE_PROGRAM | -r BASE_REV] [-k] PROGRAM
#   PROGRAM        the build to measure (e.g. build/vantaSTRIP42)
#   -w SECONDS     the warm-up before the measure (70: past the first minute, when each second's
#                  digits are drawn for the first time)
#   -n ROUNDS      each run that many times at once; the figures are the medians (3: a second's
#                  cost varies by a third from one run to the next with what else shares the caches)
#   -b PROGRAM     a second build, measured in the same run as "base"
#   -r REV         build the commit REV in a temporary work tree and measure it as "base"
#   -k             keep the work folder (callgrind files, logs) and say where it is
# The bare window is bench/vs_bare_window beside PROGRAM's build (BARE= overrides).
set -u

seconds=60
warm=70
rounds=3
cg_seconds=20
base=""
base_rev=""
keep=0
while getopts "s:w:n:c:b:r:k" opt; do
  case $opt in
    s) seconds=$OPTARG ;;
    w) warm=$OPTARG ;;
    n) rounds=$OPTARG ;;
    c) cg_seconds=$OPTARG ;;
    b) base=$OPTARG ;;
    r) base_rev=$OPTARG ;;
    k) keep=1 ;;
    *) sed -n '2,24p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
program=$(realpath "${1:?usage: side_by_side.sh [options] PROGRAM}")
bare=$(realpath "${BARE:-$(dirname "$program")/bench/vs_bare_window}")
styles=(1 20 22 23)

for tool in Xvfb xwininfo conky valgrind callgrind_annotate; do
  command -v "$tool" > /dev/null || { echo "side_by_side: $tool is missing (make bench-deps)"; exit 1; }
done
[ -x "$program" ] || { echo "side_by_side: no program at $program"; exit 1; }
[ -x "$bare" ] || { echo "side_by_side: no bare window at $bare"; exit 1; }

work=$(mktemp -d /tmp/side_by_side.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -TERM "$p" 2> /dev/null; done
  sleep 0.5
  for p in "${pids[@]}"; do kill -KILL "$p" 2> /dev/null; done
  if [ -n "$base_rev" ] && [ -d "$work/base-tree" ]; then
    git -C "$(dirname "$0")" worktree remove --force "$work/base-tree" > /dev/null 2>&1
  fi
  if [ $keep = 1 ]; then echo "work folder kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -n "$base_rev" ]; then
  echo "building the base $base_rev ..."
  repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
  git -C "$repo" worktree add --detach "$work/base-tree" "$base_rev" > "$work/base-build.log" 2>&1 &&
    cmake -S "$work/base-tree" -B "$work/base-tree/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVS_TESTS=OFF -DVS_BENCH=OFF >> "$work/base-build.log" 2>&1 &&
    CCACHE_BASEDIR="$work/base-tree" cmake --build "$work/base-tree/build" --target vantaSTRIP42 \
      >> "$work/base-build.log" 2>&1 || { tail -20 "$work/base-build.log"; exit 1; }
  base="$work/base-tree/build/vantaSTRIP42"
fi
[ -z "$base" ] || base=$(realpath "$base")

# --- the runs -----------------------------------------------------------------------------

# conky's text for each style: the same figures, asked as often.
conky_text() {
  case $1 in
    1) echo '${time %-I:%M:%S %p} ${time %-d%b%y}' ;;
    20) echo 'Drive C: ${fs_free /} free' ;;
    22) echo 'C:${fs_free /} ~ D:${fs_free /home} ~ E:${fs_free /tmp}' ;;
    23) echo '${time %-I:%M %p} / Mem:${memperc}%' ;;
  esac
}

# A run's folder: its home, its settings, its command.
prepare() { # name kind style
  local dir="$work/$1"
  mkdir -p "$dir/home" "$dir/config/vantaSTRIP42" "$dir/data/vantaSTRIP42" "$dir/runtime"
  chmod 700 "$dir/runtime"
  case $2 in
    strip) printf '[vantaSTRIP42\\Primary]\nPStyle=%s\n' "$3" > "$dir/config/vantaSTRIP42/vantaSTRIP42.ini" ;;
    conky) cat > "$dir/conky.conf" << EOF
conky.config = {
    out_to_x = true, out_to_console = false, background = false,
    own_window = true, own_window_type = 'normal', double_buffer = true,
    use_xft = true, font = 'Liberation Sans:size=8', update_interval = 1.0,
    alignment = 'top_middle', minimum_width = 129, minimum_height = 14, gap_x = 0, gap_y = 7,
    draw_borders = false, draw_shades = false, default_color = 'black', own_window_colour = 'c0c0c0',
}
conky.text = [[$(conky_text "$3")]]
EOF
           ;;
  esac
}

cpu_ns() { # the CPU time of all threads of a process
  local sum=0 f ns rest
  for f in /proc/"$1"/task/*/schedstat; do
    read -r ns rest < "$f" 2> /dev/null && sum=$((sum + ns))
  done
  echo $sum
}

# Starts Xvfb, then the client (under a wrapper such as valgrind), waits until its window is
# up and settled; leaves the display in $dir/display and the pids in $dir/pids.
start_run() { # name kind program wrapper...
  local name=$1 kind=$2 prog=$3
  shift 3
  local dir="$work/$name"
  local xpid="" display="" n try
  # A display number of our own, far above those that -displayfd hands out to others: many
  # servers starting at once would race for the low ones. Each run has its slot of seven.
  for try in 0 1 2 3 4 5 6; do
    n=$((200 + slot * 7 + try))
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp > "$dir/xvfb.log" 2>&1 &
    xpid=$!
    # Up to 30 s: forty servers starting at once each take seconds to compile their keymaps.
    for _ in $(seq 1 600); do
      kill -0 "$xpid" 2> /dev/null || break
      DISPLAY=":$n" xwininfo -root > /dev/null 2>&1 && { display=":$n"; break; }
      sleep 0.05
    done
    # Ours only when it still runs: one that lost the race has ended.
    [ -n "$display" ] && sleep 0.2 && kill -0 "$xpid" 2> /dev/null && break
    kill -KILL "$xpid" 2> /dev/null
    display=""
  done
  if [ -z "$display" ]; then  # no client then: the run is counted as failed
    echo "no X server of its own came up" > "$dir/why"
    echo "$xpid" > "$dir/pids"
    return
  fi
  local cmd
  if [ "$kind" = conky ]; then cmd=(conky -q -c "$dir/conky.conf"); else cmd=("$prog"); fi
  (
    cd "$dir/data/vantaSTRIP42" &&
      DISPLAY=$display QT_QPA_PLATFORM=xcb HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" \
        XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/runtime" exec "$@" "${cmd[@]}"
  ) > "$dir/client.log" 2>&1 &
  local cpid=$!
  echo "$xpid $cpid" > "$dir/pids"
  # Up once a window with a class is on the screen (the strip shows itself after 2 s).
  for _ in $(seq 1 1200); do
    DISPLAY=$display xwininfo -root -children 2> /dev/null | grep -q '": ("[^"]' && break
    sleep 0.1
  done
}

alive() { # name: the client and its server both still running
  local xpid cpid
  read -r xpid cpid < "$work/$1/pids"
  kill -0 "$cpid" 2> /dev/null && kill -0 "$xpid" 2> /dev/null
}

stop_run() { # name
  local xpid cpid
  read -r xpid cpid < "$work/$1/pids"
  kill -TERM "$cpid" 2> /dev/null
  for _ in $(seq 1 100); do kill -0 "$cpid" 2> /dev/null || break; sleep 0.1; done
  kill -KILL "$cpid" 2> /dev/null
  kill -TERM "$xpid" 2> /dev/null
  wait "$cpid" "$xpid" 2> /dev/null
}

measure() { # name kind program
  start_run "$1" "$2" "$3"
  [ -s "$work/$1/why" ] && return
  sleep "$warm"
  local xpid cpid
  read -r xpid cpid < "$work/$1/pids"
  local c0 x0 c1 x1
  c0=$(cpu_ns "$cpid") x0=$(cpu_ns "$xpid")
  sleep "$seconds"
  c1=$(cpu_ns "$cpid") x1=$(cpu_ns "$xpid")
  local rss
  rss=$(awk '/^VmRSS/ {print $2}' /proc/"$cpid"/status 2> /dev/null)
  # A client or server that died on the way measured nothing.
  if alive "$1"; then
    echo "$((c1 - c0)) $((x1 - x0)) ${rss:-0}" > "$work/$1/result"
  else
    echo "died while measured" > "$work/$1/why"
  fi
  stop_run "$1"
}

# Instructions of the window after start-up, and the display ticks in it.
callgrind_counts() { # file -> "total ticks"
  awk '
    function idof(s) { sub(/^[a-z]+=\(/, "", s); sub(/\).*$/, "", s); return s }
    /^c?fn=\(/ {
      id = idof($0); name = $0
      if (sub(/^[a-z]+=\([0-9]+\) /, "", name)) names[id] = name
      callee = ($0 ~ /^cfn=/) ? id : ""
      next
    }
    /^calls=/ { if (callee != "" && names[callee] == "frmClock::Timer1_Timer()") { n = $1; sub(/^calls=/, "", n); ticks += n } }
    /^totals:/ { total = $2 }
    END { printf "%.0f %.0f\n", total, ticks }' "$1"
}

# A run that died (its server lost to another's, or valgrind) is tried once more.
callgrind() { # name kind program
  callgrind_once "$@"
  [ -s "$work/$1/why" ] || return
  rm -f "$work/$1/why" "$work/$1/callgrind.out"
  callgrind_once "$@"
}

callgrind_once() { # name kind program
  local out="$work/$1/callgrind.out"
  start_run "$1" "$2" "$3" valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out"
  [ -s "$work/$1/why" ] && return
  sleep "$warm"
  local xpid cpid
  read -r xpid cpid < "$work/$1/pids"
  callgrind_control -i on "$cpid" > /dev/null 2>&1
  local t0=$SECONDS
  sleep "$cg_seconds"
  callgrind_control -i off "$cpid" > /dev/null 2>&1
  local wall=$((SECONDS - t0))
  local ok=1
  alive "$1" || ok=0
  stop_run "$1"
  [ $ok = 1 ] || { echo "died under callgrind" > "$work/$1/why"; return; }
  [ -s "$out" ] || { echo "callgrind wrote nothing" > "$work/$1/why"; return; }
  read -r total ticks < <(callgrind_counts "$out")
  # conky has no tick function of ours: one update a second.
  if [ "$2" = conky ]; then ticks=$wall; fi
  if [ "$ticks" -gt 0 ]; then echo "$total $ticks" > "$work/$1/cg_result"; else echo "no tick counted" > "$work/$1/why"; fi
}

slot=0  # the runs' display numbers
runs=()
for s in "${styles[@]}"; do
  runs+=("after-$s strip $program $s")
  [ -z "$base" ] || runs+=("base-$s strip $base $s")
  runs+=("conky-$s conky - $s")
done
runs+=("bare bare $bare 0")

echo "side by side: ${#runs[@]} runs $rounds times at once, ${seconds} s each after ${warm} s of warm-up ..."
for r in "${runs[@]}"; do
  read -r name kind prog style <<< "$r"
  for k in $(seq 1 "$rounds"); do
    prepare "$name.$k" "$kind" "$style"
    slot=$((slot + 1))
    measure "$name.$k" "$kind" "$prog" &
    pids+=($!)
  done
done
wait "${pids[@]}"
pids=()

echo "callgrind: instrumentation on after start-up, ${cg_seconds} s each ..."
for r in "${runs[@]}"; do
  read -r name kind prog style <<< "$r"
  [ "$kind" = bare ] && continue
  prepare "$name" "$kind" "$style"
  slot=$((slot + 1))
  callgrind "$name" "$kind" "$prog" &
  pids+=($!)
done
wait "${pids[@]}"
pids=()

# --- the figures --------------------------------------------------------------------------

# A run that failed shows "failed"; its client's last words are printed at the end.
# The median of each figure over the rounds that measured.
result() {
  cat "$work/$1".*/result 2> /dev/null | awk 'BEGIN { n = 0 }
    { for (i = 1; i <= 3; i++) v[i, n] = $i; n++ }
    END {
      if (n == 0) { print "- - -"; exit }
      for (i = 1; i <= 3; i++) {
        for (a = 0; a < n; a++) col[a] = v[i, a]
        for (a = 1; a < n; a++) for (b = a; b > 0 && col[b - 1] > col[b]; b--) { t = col[b]; col[b] = col[b - 1]; col[b - 1] = t }
        printf "%s%s", (i > 1 ? " " : ""), (n % 2 ? col[(n - 1) / 2] : int((col[n / 2 - 1] + col[n / 2]) / 2))
      }
      print ""
    }'
}
cg_result() { cat "$work/$1/cg_result" 2> /dev/null || echo "- -"; }
per_min() { awk -v ns="$1" -v s="$seconds" 'BEGIN { if (ns == "-") printf "failed"; else printf "%.0f", ns / 1e6 * 60 / s }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a != "-" && b != "-" && b > 0) printf "%.2f", a / b; else printf "-" }'; }
per_tick_of() { awk -v ir="$1" -v t="$2" 'BEGIN { if (ir == "-") printf "failed"; else printf "%.0f", ir / t }'; }
# conky under valgrind now and then runs its updates back to back; such a count is no figure.
conky_per_tick() { awk -v ir="$1" -v t="$2" 'BEGIN { if (ir == "-") printf "failed"; else if (ir / t > 5e6) printf "spun"; else printf "%.0f", ir / t }'; }

read -r _ _ bare_rss <<< "$(result bare)"
printf '\n%-8s %-6s %14s %14s %12s %12s %12s %10s\n' style build "CPU ms/min" "X server" "vs conky" \
  "Ir/tick" "RSS kB" "vs bare"
for s in "${styles[@]}"; do
  read -r conky_ns conky_x conky_rss <<< "$(result "conky-$s")"
  read -r conky_ir conky_ticks <<< "$(cg_result "conky-$s")"
  builds=(after)
  [ -z "$base" ] || builds=(base after)
  for b in "${builds[@]}"; do
    read -r ns xns rss <<< "$(result "$b-$s")"
    read -r ir ticks <<< "$(cg_result "$b-$s")"
    printf '%-8s %-6s %14s %14s %12s %12s %12s %10s\n' "$s" "$b" "$(per_min "$ns")" "$(per_min "$xns")" \
      "$(ratio "$ns" "$conky_ns")" "$(per_tick_of "$ir" "$ticks")" "$rss" "$(ratio "$rss" "$bare_rss")"
  done
  printf '%-8s %-6s %14s %14s %12s %12s %12s %10s\n' "$s" conky "$(per_min "$conky_ns")" \
    "$(per_min "$conky_x")" 1.00 "$(conky_per_tick "$conky_ir" "$conky_ticks")" "$conky_rss" \
    "$(ratio "$conky_rss" "$bare_rss")"
done
printf '%-8s %-6s %14s %14s %12s %12s %12s %10s\n' - bare "$(per_min "$(result bare | cut -d' ' -f1)")" \
  "$(per_min "$(result bare | cut -d' ' -f2)")" - - "$bare_rss" 1.00

# Where a tick goes in the measured build, per tick: the program's own functions and the paint
# (inclusive), then the costliest functions by their own instructions.
per_tick() { # ticks limit: "Ir (pct) file:function [object]" lines, each function once
  awk -v t="$1" -v limit="$2" '
    /^ *[0-9,]+ \(/ {
      n = $1; gsub(",", "", n)
      name = $0; sub(/^ *[0-9,]+ +\([^)]*\) +/, "", name)
      # A function without a name is known by its library.
      lib = name; if (!sub(/^.* \[/, "", lib)) lib = ""; sub(/\]$/, "", lib); sub(/^.*\//, "", lib)
      sub(/ \[[^]]*\]$/, "", name)
      if (name !~ /PROGRAM TOTALS/) { f = name; sub(/^[^:]*:/, "", f); name = f }
      if (name ~ /^0x/ && lib != "") name = name " in " lib
      if (seen[name]++) next
      printf "%10d  %s\n", n / t, name
      if (++k == limit) exit
    }'
}
for s in "${styles[@]}"; do
  out="$work/after-$s/callgrind.out"
  [ -s "$out" ] || continue
  read -r _ ticks <<< "$(cg_result "after-$s")"
  [ "$ticks" = - ] && continue
  echo
  echo "style $s, instructions per tick, inclusive: the program's own functions and the paint"
  callgrind_annotate --inclusive=yes --threshold=100 "$out" 2> /dev/null |
    grep -E 'PROGRAM TOTALS|/src/|paintEvent|QWidgetRepaintManager::(sync|paintAndFlush|flush)\(|QXcbBackingStore::flush|QWidgetPrivate::drawWidget\(' |
    per_tick "$ticks" 30
  echo "style $s, instructions per tick, by the function's own instructions (top 20)"
  callgrind_annotate --threshold=100 "$out" 2> /dev/null | per_tick "$ticks" 21
done

for r in "${runs[@]}"; do
  read -r name kind _ <<< "$r"
  for dir in "$work/$name".* "$work/$name"; do
    [ -s "$dir/why" ] || continue
    echo
    echo "$(basename "$dir") failed ($(cat "$dir/why")); its last words:"
    tail -5 "$dir/client.log" 2> /dev/null
    tail -3 "$dir/xvfb.log" 2> /dev/null
  done
done
