#!/usr/bin/env bash
# A walk right through the "test_movers" room: the character drops into the lift's shaft, rides
# the lift up to the block and steps off; walks onto the drop boards, which fold down under it and
# come back up; jumps up through the one-way floor and stands on it, then on the balcony. The lift
# without bounds is named once in the log and stays where it is.
source "$(dirname "$0")/lib.sh"

cat > "$WORK/script.txt" <<'SCRIPT'
10 key down Right
80 key up Right
262 key down Right
560 key press Space
650 key up Right
680 key press Space
760 key down Right
848 key up Right
870 key press Space
960 quit
SCRIPT
"$GAME" --headless --scene test_movers --script "$WORK/script.txt" --trace "$WORK/trace.jsonl" \
  --watch DropBoards/boards:PomicneDaske.state --watch Balcony/ograda:SpriteRenderer.sortingLayerName \
  2>"$WORK/err" || { cat "$WORK/err" >&2; fail "the run failed"; }

T="$WORK/trace.jsonl"
lift='[m for m in l["movers"] if m["name"] == "Lift"][0]'
# the broken lift: one line naming it, inert all along, never moved
[ "$(grep -c 'ElevatorMover on "LiftWithoutBounds": no bounds' "$WORK/err")" = 1 ] || fail "the lift without bounds is not named once"
check "$T" 'all(m["state"] == "inert" and m["y"] == 3 for l in lines for m in l["movers"] if m["name"] == "LiftWithoutBounds")'
# the lift runs between its bounds -3 and 3, turning at both
check "$T" "min($lift['y'] for l in lines) < -2.95 and max($lift['y'] for l in lines) > 2.95"
check "$T" "any($lift['vy'] > 1.4 for l in lines) and any($lift['vy'] < -1.4 for l in lines)"
check "$T" "all($lift['state'] == 'running' for l in lines)"
# the character rides it up: standing on it above 2.5 in the shaft, then on the block at 3
check "$T" "any(4 < l['player']['x'] < 7 and l['player']['grounded'] and l['player']['y'] > 2.5 and abs(l['player']['y'] - $lift['y']) < 0.05 for l in lines)"
check "$T" 'any(7.3 < l["player"]["x"] < 9.7 and abs(l["player"]["y"] - 3.015) < 0.02 for l in lines)'
# the drop boards fold down under the character (it falls into their pit), sound, and come back up
boards='l["watch"]["DropBoards/boards:PomicneDaske.state"]'
check "$T" "any($boards == 1 and 15 < l['player']['x'] < 17 and l['player']['y'] < -0.9 for l in lines)"
check "$T" "[$boards for l in lines][-1] == 0"
check "$T" "any($boards == 0 for l in lines[450:560]) and any($boards == 1 for l in lines[420:450])"
check "$T" 'sum(1 for l in lines for s in l["sounds"] if s["clip"] == "sfx/lever") >= 2'
# the one-way floor: under it first, then standing on its top at 1.5
under='next(i for i, l in enumerate(lines) if 21.5 < l["player"]["x"] < 24.5)'
check "$T" "lines[$under]['player']['y'] < 0.1"
check "$T" 'any(21.5 < l["player"]["x"] < 24.5 and l["player"]["grounded"] and abs(l["player"]["y"] - 1.515) < 0.02 for l in lines)'
# the balcony: its railing goes behind the character passing below and in front once it stands on it
check "$T" 'any(l["watch"]["Balcony/ograda:SpriteRenderer.sortingLayerName"] == "Foreground" for l in lines[800:870])'
check "$T" 'lines[-1]["player"]["grounded"] and abs(lines[-1]["player"]["y"] - 1.515) < 0.02 and 28.5 < lines[-1]["player"]["x"] < 31.5'
check "$T" 'lines[-1]["watch"]["Balcony/ograda:SpriteRenderer.sortingLayerName"] == "Characters"'
echo "ok"
