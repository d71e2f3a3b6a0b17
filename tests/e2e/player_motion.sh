#!/usr/bin/env bash
# The player in motion through the headless runner: walking right reaches maxSpeed, a ground jump
# rises 1.5 to 2 units, the air jump works once, and the character lands on its feet at y = 0.
source "$(dirname "$0")/lib.sh"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"

# the "test_motion" scene when the level has it, else a small flat fixture of our own
SCENE=test_motion
ASSETS="$ROOT/assets"
if [ ! -f "$ASSETS/scenes/test_motion.json" ]; then
  mkdir -p "$WORK/assets/scenes"
  for entry in "$ROOT"/assets/*; do
    [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$WORK/assets/"
  done
  for scene in "$ROOT"/assets/scenes/*; do ln -s "$scene" "$WORK/assets/scenes/"; done
  cp "$ROOT/tests/e2e/fixtures/player_motion.json" "$WORK/assets/scenes/player_motion.json"
  ASSETS="$WORK/assets"
  SCENE=player_motion
fi

cat > "$WORK/script.txt" <<'SCRIPT'
30 key down Right
90 key up Right
120 key press Space
150 key press Space
165 key press Space
260 quit
SCRIPT
"$GAME" --headless --assets "$ASSETS" --scene "$SCENE" --script "$WORK/script.txt" \
  --trace "$WORK/trace.jsonl" --data-dir "$WORK/data" 2>"$WORK/err" || { cat "$WORK/err" >&2; fail "the run failed"; }

T="$WORK/trace.jsonl"
check "$T" 'all(l["player"] is not None for l in lines)'
check "$T" 'abs(lines[25]["player"]["y"]) < 0.05 and lines[25]["player"]["grounded"]'
# the body's speed after each step, ground friction included, is within 0.15 of maxSpeed
check "$T" 'any(abs(l["player"]["vx"] - l["player"]["maxSpeed"]) < 0.15 for l in lines[40:90])'
check "$T" 'all(l["player"]["facingRight"] for l in lines[40:90])'
# the ground jump alone (it peaks before the air jump at frame 150)
check "$T" '1.5 <= max(l["player"]["y"] for l in lines[120:150]) - lines[119]["player"]["y"] <= 2.0'
# the air jump once: used at frame 150, and the press at 165 changes nothing
check "$T" 'lines[155]["player"]["doubleJumped"] and lines[155]["player"]["vy"] > 0'
check "$T" 'lines[167]["player"]["vy"] < lines[165]["player"]["vy"] + 1e-3'
check "$T" 'sum(1 for l in lines for s in l["sounds"] if s["clip"] == "sfx/doubleJump") == 1'
# back on its feet
check "$T" 'lines[-1]["player"]["grounded"] and abs(lines[-1]["player"]["y"]) < 0.05'
echo "ok"
