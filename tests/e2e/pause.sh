#!/usr/bin/env bash
# The pause screen: Escape toggles it; Resume closes it; quitting to the map loads the menu with the
# time running again, and the level played again from there starts unpaused.
source "$(dirname "$0")/lib.sh"
# 1280x720 at a canvas scale of 1: the Resume and World map buttons
RESUME="640 470"; MAP="640 152"
cat > "$WORK/script.txt" <<S
30 key press Escape
40 key press Escape
50 key press Escape
60 click $RESUME
70 key press Escape
80 click $MAP
120 load test_pause
140 quit
S
"$GAME" --headless --scene test_pause --script "$WORK/script.txt" --trace "$WORK/trace.jsonl" \
  --data-dir "$WORK/data" 2>/dev/null || fail "the run failed"
P='lambda n: (lines[n]["pause"]["paused"], lines[n]["pause"]["timeScale"])'
check "$WORK/trace.jsonl" "($P)(20) == (False, 1)"
check "$WORK/trace.jsonl" "($P)(35) == (True, 0)"   # Escape
check "$WORK/trace.jsonl" "($P)(45) == (False, 1)"  # Escape again
check "$WORK/trace.jsonl" "($P)(55) == (True, 0)"
check "$WORK/trace.jsonl" "($P)(65) == (False, 1)"  # Resume
check "$WORK/trace.jsonl" "($P)(75) == (True, 0)"
# quit to the map: the menu on its world map, with the time running
check "$WORK/trace.jsonl" "lines[110]['buildIndex'] == 0 and lines[110]['timeScale'] == 1"
check "$WORK/trace.jsonl" "lines[110]['menu']['panel'] == 'map'"
# and back in the level: running, not paused
check "$WORK/trace.jsonl" "lines[-1]['scene'] == 'test_pause' and ($P)(-1) == (False, 1)"
echo "pause: ok"
