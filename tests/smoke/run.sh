#!/usr/bin/env bash
# The real program under Xvfb on an empty settings file: its window shows after 2 seconds at
# its default place on a 1024x768 screen, and SIGTERM ends it with "Version" and "Position"
# written as a normal exit writes them.
set -u
program=$(realpath "${1:?usage: run.sh PROGRAM}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME" "$work/data/vantaSTRIP42"
chmod 700 "$work/data/vantaSTRIP42"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
ini="$XDG_CONFIG_HOME/vantaSTRIP42/vantaSTRIP42.ini"

fail() { echo "smoke: $*"; [ -f "$ini" ] && cat "$ini"; exit 1; }
# The value of a key inside one section of the settings file.
value() { SEC="[vantaSTRIP42\\$1]" KEY="$2" awk '
  BEGIN { sec = ENVIRON["SEC"]; key = ENVIRON["KEY"] }
  /^\[/ { inside = ($0 == sec); next }
  inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$ini"; }

cat > "$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -u
cd "$XDG_DATA_HOME/vantaSTRIP42"
"$1" &
pid=$!
sleep 1
# Not shown before the 2 seconds are up.
early=$(xwininfo -root -tree 2>/dev/null | grep -c '"vantaSTRIP42"' || true)
for _ in $(seq 1 40); do
  sleep 0.25
  line=$(xwininfo -root -tree 2>/dev/null | grep '"vantaSTRIP42"' | head -1)
  [ -n "$line" ] && break
done
id=$(echo "$line" | awk '{print $1}')
if [ -n "$id" ]; then
  xwininfo -id "$id" > "$WORK/window.txt" 2>&1
  xprop -id "$id" _NET_WM_STATE _NET_WM_WINDOW_TYPE WM_STATE >> "$WORK/window.txt" 2>&1
fi
echo "$early" > "$WORK/early.txt"
kill -TERM "$pid"
for _ in $(seq 1 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.25; done
if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; echo stuck > "$WORK/status.txt"; exit 0; fi
wait "$pid"; echo "$?" > "$WORK/status.txt"
INSIDE
chmod +x "$work/inside.sh"
WORK="$work" xvfb-run -a -s "-screen 0 1024x768x24" "$work/inside.sh" "$program" || fail "xvfb-run failed"

[ "$(cat "$work/status.txt" 2>/dev/null)" = 0 ] || fail "the program did not end cleanly on SIGTERM: $(cat "$work/status.txt" 2>/dev/null)"
[ -f "$work/window.txt" ] || fail "no window titled vantaSTRIP42 was shown"
grep -q 'Map State: IsViewable' "$work/window.txt" || fail "the window is not viewable: $(cat "$work/window.txt")"
x=$(awk '/Absolute upper-left X/ {print $4}' "$work/window.txt")
y=$(awk '/Absolute upper-left Y/ {print $4}' "$work/window.txt")
w=$(awk '/Width:/ {print $2}' "$work/window.txt")
h=$(awk '/Height:/ {print $2}' "$work/window.txt")
# Left = 1024 x 15 - 2035 twips = 888 px, Top = 100 twips = 7 px, 1935 x 300 twips = 129 x 20 px.
[ "$x,$y,$w,$h" = "888,7,129,20" ] || fail "window at $x,$y size ${w}x$h, expected 888,7 129x20"
[ "$(cat "$work/early.txt")" = 0 ] || fail "the window showed before 2 seconds"
[ -f "$ini" ] || fail "no settings file at $ini"
[ "$(value Version Runtime)" = 1 ] || fail "Runtime is not 1"
[ "$(value Version Version)" = 5.1 ] || fail "Version is not 5.1"
[ "$(value Version Build)" = 5.1.97.3.24 ] || fail "Build is not 5.1.97.3.24"
[ "$(value Position Left)" = 13325 ] || fail "Position Left is not 13325"
[ "$(value Position Top)" = 100 ] || fail "Position Top is not 100"
value Version InstallPath | grep -q '^C:\\.*\\vantaSTRIP42$' || fail "InstallPath is not the start folder in Windows form"
grep -q '_NET_WM_STATE_ABOVE' "$work/window.txt" || fail "the window is not kept above the others"
[ "$(stat -c %a "$ini")" = 600 ] || fail "the settings file is not private (mode $(stat -c %a "$ini"))"
echo "smoke: 1 passed, 0 failed"
