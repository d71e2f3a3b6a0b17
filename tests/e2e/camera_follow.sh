#!/usr/bin/env bash
# The main camera follows the character at its offset (0, 2, -10) on test_motion: standing, running,
# jumping, falling to the lower floor, and looking down with the Down Arrow and back.
source "$(dirname "$0")/lib.sh"

cat > "$WORK/script.txt" <<'SCRIPT'
30 key down Down
60 key up Down
100 key down Right
130 key press Space
400 key up Right
SCRIPT
"$GAME" --headless --scene test_motion --script "$WORK/script.txt" --frames 480 \
  --trace "$WORK/trace.jsonl" --data-dir "$WORK/data" 2>/dev/null

at_offset='lambda l, dy: abs(l["camera"]["x"] - l["player"]["x"]) < 1e-4 and abs(l["camera"]["y"] - l["player"]["y"] - dy) < 1e-4 and l["camera"]["z"] == -10'
check "$WORK/trace.jsonl" 'all(l["camera"] is not None and l["player"] is not None for l in lines)'
# at rest, the camera sits 2 above the character, 10 in front
check "$WORK/trace.jsonl" "all(($at_offset)(l, 2) and l['camera']['offset'] == [0, 2, -10] for l in lines[:30] + lines[80:])"
# holding Down shows 4.5 units further down at once; letting go eases back within a quarter second
check "$WORK/trace.jsonl" "all(($at_offset)(l, 2 - 4.5) for l in lines[31:60])"
check "$WORK/trace.jsonl" "2 - 4.5 < lines[65]['camera']['offset'][1] < 2"
# it keeps following while running and jumping, and down to the lower floor past x = 20
check "$WORK/trace.jsonl" 'max(l["player"]["y"] for l in lines[130:200]) > 1'
check "$WORK/trace.jsonl" 'lines[-1]["player"]["x"] > 21 and abs(lines[-1]["player"]["y"] + 10) < 0.1'
check "$WORK/trace.jsonl" 'abs(lines[-1]["camera"]["y"] + 8) < 0.1'
echo "camera follow: ok"
