#!/usr/bin/env bash
# A walk right through the "test_fat" room: the cake key makes the character fat and the first
# trampoline throws it up.
source "$(dirname "$0")/lib.sh"

cat > "$WORK/script.txt" <<'SCRIPT'
10 key press 7
30 key down Right
200 key up Right
220 quit
SCRIPT
"$GAME" --headless --debug --scene test_fat --script "$WORK/script.txt" \
  --trace "$WORK/trace.jsonl" --data-dir "$WORK/data" 2>"$WORK/err" || { cat "$WORK/err" >&2; fail "the run failed"; }

T="$WORK/trace.jsonl"
check "$T" 'not lines[0]["player"]["fat"] and lines[20]["player"]["fat"]'
check "$T" 'sum(1 for l in lines for s in l["sounds"] if s["clip"] == "sfx/getFat") == 1'
# the trampoline: one bounce, well off the ground
check "$T" 'sum(1 for l in lines for s in l["sounds"] if s["clip"] == "sfx/doubleJump") == 1'
check "$T" 'max(l["player"]["y"] for l in lines) > 1.5'
echo "ok"
