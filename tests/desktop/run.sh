#!/usr/bin/env bash
# Runs a test binary on a real X server: Xvfb at 1024x768 with the xcb platform, openbox as the
# window manager and trayer as the tray host, each on a display of its own, all ended afterwards.
set -u
binary=$(realpath "${1:?usage: run.sh TEST-BINARY [ARGS...]}")
shift
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null; done
  sleep 0.2
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and tells us its number.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "desktop: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

# Separate config and data for the window manager and the tray host.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

openbox --sm-disable > "$work/openbox.log" 2>&1 &
pids+=($!)
# openbox owns the WM_S0 selection once it manages the screen.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true > "$work/trayer.log" 2>&1 &
pids+=($!)
# The tray host is there once something owns the tray selection of screen 0.
for _ in $(seq 1 100); do
  xwininfo -root -tree 2>/dev/null | grep -qi 'panel' && break
  sleep 0.05
done

"$binary" "$@"
