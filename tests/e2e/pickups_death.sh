#!/usr/bin/env bash
# A walk right through the "test_pickups" room: the carrots and ingredients count, the coins pay once (the one of nothing is silent),
# the mushroom swaps left and right, the dark stretch darkens the screen and lightens it again, the
# spikes cost one life and a blink, the pool kills at once ("Died" sent), and the room loads again
# with the character back at the start on full lives and the gold kept.
source "$(dirname "$0")/lib.sh"

# Right until the mushroom swaps the controls, then Left walks on to the right.
cat > "$WORK/script.txt" <<'SCRIPT'
10 key down Right
235 key up Right
236 key down Left
560 key up Left
620 quit
SCRIPT
"$GAME" --headless --scene test_pickups --script "$WORK/script.txt" \
  --trace "$WORK/trace.jsonl" --data-dir "$WORK/data" 2>"$WORK/err" || { cat "$WORK/err" >&2; fail "the run failed"; }

T="$WORK/trace.jsonl"
check "$T" 'lines[0]["player"]["lives"] == 3 and lines[0]["player"]["maxLives"] == 3 and lines[0]["coins"] == 0'
# the carrots and the three ingredients are counted on the way; the reload starts them afresh
check "$T" 'lines[0]["score"]["carrots"] == 0 and lines[0]["score"]["carrotsInLevel"] == 5'
check "$T" 'max(l["score"]["carrots"] for l in lines if l["score"]) == 5'
check "$T" 'any(l["score"] and sorted(l["score"]["ingredients"]) == [1, 2, 3] for l in lines)'
check "$T" 'sum(1 for l in lines for s in l["sounds"] if s["clip"] == "sfx/secret") == 3'
check "$T" 'lines[-1]["score"] == {"carrots": 0, "carrotsInLevel": 5, "ingredients": []}'
# one coin of 10 and one of nothing: paid once, one coin sound
check "$T" 'max(l["coins"] for l in lines) == 10'
check "$T" 'sum(1 for l in lines for s in l["sounds"] if s["clip"] == "sfx/coin") == 1'
# the mushroom, once; afterwards Right walks left
check "$T" 'sum(1 for l in lines for s in l["sounds"] if s["clip"] == "sfx/mushroom") == 1'
check "$T" 'any(not l["player"]["facingRight"] for l in lines[220:236])'
# the dark stretch: fully dark inside it, clear before and after
check "$T" 'lines[100]["screen"]["darkness"] == 0'
check "$T" 'any(l["screen"]["darkness"] == 1 and 19 < l["player"]["x"] < 23 for l in lines)'
check "$T" 'all(l["screen"]["darkness"] == 0 for l in lines if l["player"] and l["player"]["x"] > 23.5)'
# the spikes: one life and the blinking, no death
hit='next(i for i, l in enumerate(lines) if l["player"]["lives"] == 2)'
check "$T" "lines[$hit]['player']['iddqd'] and not lines[$hit]['player']['dead']"
check "$T" 'sum(1 for l in lines for s in l["sounds"] if s["clip"] == "sfx/hurt") == 1'
# the pool: dead at once with lives 0, "Died" sent once, then the room again
died='next(i for i, l in enumerate(lines) if l["player"]["dead"])'
check "$T" "lines[$died]['player']['lives'] == 0 and lines[$died]['player']['x'] > 28.5"
check "$T" 'sum(1 for l in lines for a in l["analytics"] if a["event"] == "Died") == 1'
check "$T" 'any("ANALITIKA: Saljem Died:LevelNumber:-1" in g for l in lines for g in l["log"])'
check "$T" "all(l['player']['dead'] for l in lines[$died:$died + 100])"
check "$T" 'lines[-1]["scene"] == "test_pickups"'
check "$T" 'abs(lines[-1]["player"]["x"]) < 1.5 and lines[-1]["player"]["lives"] == 3 and not lines[-1]["player"]["dead"]'
check "$T" 'lines[-1]["coins"] == 10 and lines[-1]["screen"]["darkness"] == 0'
echo "ok"
