#!/usr/bin/env bash
# Takes the software-centre screenshots (packaging/screenshots/*.png, 1280x800):
# plays the built game in a virtual X screen of the window's size, clicks
# through its menus with xdotool and grabs the screen with ImageMagick.
# The player's progress is a made-up one in a temporary folder, so the menus
# show a best score and coins to spend, and the real player's file is never
# touched. The PNGs it writes are committed; the build never runs it.
#
#   bash scripts/build.sh && bash packaging/make-screenshots.sh
#
# Needs xvfb-run, xauth and ImageMagick (scripts/install-deps.sh) and xdotool,
# which it installs when missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZEPHYRIX_BUILD_DIR:-$root/build}"
game="$build/src/zephyrix"
out="$root/packaging/screenshots"

if [ ! -x "$game" ]; then
  echo "No game at $game: run scripts/build.sh first" >&2
  exit 1
fi
if ! command -v xdotool >/dev/null; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends xdotool
fi

# Run by xvfb-run with the display set; the window fills the screen at (0, 0)
# because there is no window manager to frame or move it.
if [ "${1:-}" = "--in-display" ]; then
  tmp="$2"
  shot() {
    import -window root "$tmp/raw.png"
    # Smaller files without losing a pixel: no metadata, strongest deflate.
    convert "$tmp/raw.png" -strip -define png:compression-level=9 "$out/$1.png"
    echo "wrote $out/$1.png"
  }
  click() {
    xdotool mousemove "$1" "$2" click 1
  }
  # Presses at the middle and pulls to X Y, keeping the button down.
  pull() {
    xdotool mousemove 640 420 mousedown 1
    sleep 0.1
    xdotool mousemove $(( (640 + $1) / 2 )) $(( (420 + $2) / 2 ))
    sleep 0.1
    xdotool mousemove "$1" "$2"
    sleep 0.2
  }
  # Waits, 30 s at most, until the screen's box X Y W H is mostly light:
  # the game's screens come up at the machine's pace, not on a timetable.
  wait_until_bright() {
    local mean
    for _ in $(seq 120); do
      import -window root "$tmp/probe.png"
      mean="$(convert "$tmp/probe.png" -crop "$3x$4+$1+$2" -colorspace Gray -format '%[fx:mean]' info:)"
      if awk -v m="$mean" 'BEGIN { exit !(m > 0.3) }'; then return 0; fi
      sleep 0.25
    done
    local seen="${TMPDIR:-/tmp}/zephyrix-screenshot-timeout.png"
    cp "$tmp/probe.png" "$seen"
    echo "the screen never showed what was expected at $*; it showed $seen" >&2
    return 1
  }

  "$game" >"$tmp/game.log" 2>&1 &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  timeout 60 xdotool search --sync --onlyvisible --name '^Zephyrix$' >/dev/null
  xdotool mousemove 1279 799

  # After the 2.8 s splash the start menu fades in; its title is the first
  # bright thing at the top.
  wait_until_bright 500 120 280 45  # ZEPHYRIX
  sleep 1
  shot start-menu

  click 640 451  # TOY ARSENAL / SHOP
  wait_until_bright 378 62 134 26  # the sheet's TOY ARSENAL title
  sleep 0.5
  shot armory

  click 640 687  # BACK TO MENU
  sleep 1
  click 640 387  # ENDLESS ARCADE
  # Let the first balloons rise, fire a fan of shots from right to left (a
  # pull down and to one side aims up and to the other), then hold a pull so
  # the picture shows the aiming arc.
  sleep 3
  for end in 520,590 580,610 640,620 700,610 760,590 600,600; do
    pull "${end%,*}" "${end#*,}"
    xdotool mouseup 1
    sleep 0.7
  done
  pull 500 580
  sleep 0.3
  shot run
  xdotool mouseup 1

  kill "$pid"
  wait "$pid" 2>/dev/null || true
  trap - EXIT
  exit 0
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out" "$tmp/data/Quillmoth/Zephyrix" "$tmp/config" "$tmp/cache" "$tmp/runtime"
chmod 700 "$tmp/runtime"

# The progress file (src/services/file_preference_store.cpp): one JSON object
# of the keys GameState and WindowPlacement read.
cat >"$tmp/data/Quillmoth/Zephyrix/preferences.json" <<'JSON'
{
    "zephyrix_high_score": 1240,
    "zephyrix_total_coins": 500,
    "zephyrix_unlocked_stage": 7,
    "zephyrix_stars_1": 3,
    "zephyrix_stars_2": 3,
    "zephyrix_stars_3": 2,
    "zephyrix_stars_4": 3,
    "zephyrix_stars_5": 2,
    "zephyrix_stars_6": 1,
    "zephyrix_unlocked_shooters": ["safety_bow", "carnival_dart"],
    "zephyrix_active_shooter": "carnival_dart",
    "zephyrix_window_x": 0,
    "zephyrix_window_y": 0,
    "zephyrix_window_width": 1280,
    "zephyrix_window_height": 800,
    "zephyrix_window_fullscreen": 0
}
JSON

XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache" \
XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" bash "${BASH_SOURCE[0]}" --in-display "$tmp"
