#!/usr/bin/env bash
# What a window run cannot do ends it at once with a message and a non-zero status, instead of a
# game running on unseen or an option dropped in silence.
source "$(dirname "$0")/lib.sh"
expect_refusal() { # NAME "WORDS THE MESSAGE MUST HOLD" COMMAND…
  local name="$1" words="$2"; shift 2
  local status=0
  timeout 60 "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" -ne 0 ] || fail "$name: exited 0"
  [ "$status" -ne 124 ] || fail "$name: still running after 60 s"
  grep -q -- "$words" "$WORK/err" || fail "$name: no \"$words\" in: $(cat "$WORK/err")"
}
# with no display, SDL would fall back to drawing nowhere
expect_refusal "no display" "no display found.*--headless" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$GAME" --level 1 --frames 5 --data-dir "$WORK/data"
echo "0 key press Space" >"$WORK/script.txt"
expect_refusal "script in a window" "--script plays only in a headless run" \
  "$GAME" --level 1 --frames 5 --script "$WORK/script.txt" --data-dir "$WORK/data"
echo "ok"
