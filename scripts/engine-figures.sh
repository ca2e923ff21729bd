#!/bin/sh
# The window game's figures for the README (not tests), each measured side by side with its
# floor, a bare SDL2 program waiting on a 30 ms timer with the mixer open and silent
# (tests/bench/bare_window.cpp), under an Xvfb of its own, from the kernel's count of each
# thread's time on a CPU (/proc/PID/task/TID/schedstat), three of each at once:
#   the game's own thread idle on the title, against the bare program's;
#   the audio thread at the title, playing the title's music, against the bare program's silent one;
#   the game's own thread in the ending at zoom 2, a frame every 90 ms, against the bare program's,
#   and against the bare program copying as many cells at each frame and showing them (--ending).
#
#   scripts/engine-figures.sh [SECONDS] [--page]
#
# SECONDS (60 unless given) is how long each is measured. With --page the web page's figures
# follow (scripts/web-figures.sh), its page idle on the title held to a bare SDL2 page likewise.
set -e
cd "$(dirname "$0")/.."
seconds=60
page=false
for argument in "$@"; do
  case "$argument" in
    --page) page=true ;;
    "" | *[!0-9]*) echo "usage: scripts/engine-figures.sh [SECONDS] [--page]" >&2; exit 2 ;;
    *) seconds="$argument" ;;
  esac
done
sh scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target koromu koromu_bare_window >/dev/null
game="$(pwd)/build/koromu"
bare="$(pwd)/build/tests/koromu_bare_window"

scratch="$(mktemp -d)"
started=""
# Ends what this script started, by its pids.
stop() {
  for pid in $started; do kill "$pid" 2>/dev/null || true; done
  for pid in $started; do wait "$pid" 2>/dev/null || true; done
  started=""
}
trap 'stop; kill "$xvfb" 2>/dev/null || true; rm -rf "$scratch"' EXIT
# Runs a command in the background; its pid is then in $!.
run() {
  "$@" >>"$scratch/output.txt" 2>&1 &
  started="$started $!"
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.txt" &
xvfb=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$scratch/display")"
SDL_AUDIODRIVER=dummy
export DISPLAY SDL_AUDIODRIVER

# Waits for the window of the process, and prints it.
window_of() {
  xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -n 1
}

# The nanoseconds on a CPU of one thread of each process (`main`, or the first whose name starts
# so), summed, and how many there were.
total() {
  thread="$1"
  shift
  for pid in "$@"; do
    for task in /proc/"$pid"/task/*; do
      id="${task##*/}"
      if { [ "$thread" = main ] && [ "$id" = "$pid" ]; } || { [ "$thread" != main ] && grep -q "^$thread" "$task/comm"; }; then
        cut -d' ' -f1 "$task/schedstat"
        break
      fi
    done
  done | awk '{ s += $1; n += 1 } END { print s + 0, n + 0 }'
}

# For each THREAD:PIDS (the pids apart), over the same seconds: the share of a core that thread
# took in each of the processes, on average.
shares() {
  for group in "$@"; do total "${group%%:*}" ${group#*:}; done >"$scratch/before"
  sleep "$seconds"
  for group in "$@"; do total "${group%%:*}" ${group#*:}; done >"$scratch/after"
  paste -d' ' "$scratch/before" "$scratch/after" |
    awk -v s="$seconds" '{ printf "%s%.3f", (NR > 1 ? " " : ""), ($3 - $1) / 1e9 / s / ($2 ? $2 : 1) * 100 }'
}

# One line: what, the game's share, the floor's, their ratio, the goal.
report() {
  awk -v what="$1" -v game="$2" -v floor="$3" -v goal="$4" 'BEGIN {
    printf "%s: %.3f %% of a core; the bare SDL2 program %.3f %%; %.2f times (goal: %s)\n", what, game, floor, game / floor, goal }'
}

# Three games and three bare programs started together (and three copying the ending's cells
# when `keys` leads into the ending), the games shown and led by `keys`.
start_all() {
  keys="$1"
  shift
  games=""
  floors=""
  copiers=""
  for _ in 1 2 3; do
    run "$game" "$@"
    games="$games $!"
    run "$bare"
    floors="$floors $!"
    if [ -n "$keys" ]; then
      run "$bare" --ending
      copiers="$copiers $!"
    fi
  done
  for pid in $games; do
    window="$(window_of "$pid")"
    # shellcheck disable=SC2086
    [ -z "$keys" ] || xdotool windowfocus --sync "$window" key $keys
  done
  sleep 5  # the soundfont read, the first frames drawn
}

echo "koromu: each figure over ${seconds} s, three games beside three bare SDL2 programs, under Xvfb"

start_all "" --seed 1 --progress 0,1
set -- $(shares "main:$games" "main:$floors" "SDLAudio:$games" "SDLAudio:$floors")
report "The game's thread idle on the title" "$1" "$2" "within 1.1 times"
report "The audio thread at the title, the title's music playing" "$3" "$4" "at most 0.5 % of a core"
stop

# The stage after the shipped list's last one is the ending: continue from it.
start_all "Down space" --seed 1 --progress 48,2
set -- $(shares "main:$games" "main:$floors" "main:$copiers")
report "The game's thread in the ending at zoom 2" "$1" "$2" "within 2 times"
awk -v game="$1" -v floor="$2" -v copier="$3" 'BEGIN {
  printf "  The bare SDL2 program copying and showing as many cells: %.3f %% of a core, %.2f times the floor; the game %.2f times it\n",
    copier, copier / floor, game / copier }'
stop

# The page's figures: its download, the time to its title, the page idle on its title beside
# bare SDL2 pages, its ticks (tests/web/figures.mjs).
if $page; then sh scripts/web-figures.sh; fi
