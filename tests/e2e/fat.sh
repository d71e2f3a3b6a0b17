#!/usr/bin/env bash
# A walk right through the "test_fat" room: the cake key makes the character fat; a trampoline
# throws it onto a ledge, from which it drops onto the biscuit floor and smashes it (bouncing up at
# 4); a second trampoline and ledge, and a drop onto the crate, which breaks and lets out its coin;
# a step back takes the coin; the chest pays 50 gold and its prize (matches) is taken; the crate
# that falls at the world speed lands on the ground; standing on the lift, the fat character's
# weight sends it up to its top bound at 4 (and, still standing there, down again).
source "$(dirname "$0")/lib.sh"

cat > "$WORK/script.txt" <<'SCRIPT'
10 key press 7
30 key down Right
338 key up Right
420 key down Left
433 key up Left
440 key down Right
520 key up Right
640 key down Right
738 key up Right
1000 quit
SCRIPT
"$GAME" --headless --debug --scene test_fat --script "$WORK/script.txt" \
  --trace "$WORK/trace.jsonl" --data-dir "$WORK/data" 2>"$WORK/err" || { cat "$WORK/err" >&2; fail "the run failed"; }

T="$WORK/trace.jsonl"
sound='lambda clip: [i for i, l in enumerate(lines) for s in l["sounds"] if s["clip"] == clip]'
check "$T" 'not lines[0]["player"]["fat"] and lines[20]["player"]["fat"] and lines[-1]["player"]["fat"]'
# two bounces, each throwing the character well above the ledges' tops
check "$T" "len(($sound)('sfx/doubleJump')) == 2"
check "$T" 'max(l["player"]["y"] for l in lines[:120]) > 4'
# two smashes, over a second apart: the floor near x = 8, the crate near x = 17.8, each a bounce at 4
check "$T" "len(($sound)('sfx/stomp')) == 2"
check "$T" "all(abs(lines[i]['player']['vy'] - 4) < 0.01 for i in ($sound)('sfx/stomp'))"
check "$T" "[round(lines[i]['player']['x']) for i in ($sound)('sfx/stomp')] == [8, 18]"
check "$T" "lines[($sound)('sfx/stomp')[1]]['time'] - lines[($sound)('sfx/stomp')[0]]['time'] > 1"
# after each smash the character falls through where the top was (1)
check "$T" "all(min(l['player']['y'] for l in lines[i:i + 40]) < 0.6 for i in ($sound)('sfx/stomp'))"
# the crate's coin (20), then the chest (50), once; its prize is a box of matches
check "$T" "len(($sound)('sfx/coin')) == 1 and len(($sound)('sfx/chest')) == 1"
check "$T" "($sound)('sfx/coin')[0] < ($sound)('sfx/chest')[0]"
check "$T" 'lines[-1]["coins"] == 70 and lines[-1]["inventory"]["Matches"] == 1'
# the lift starts once, under the character, and carries it up
check "$T" "len(($sound)('sfx/door')) == 1 and 27 < lines[($sound)('sfx/door')[0]]['player']['x'] < 30"
check "$T" 'abs(max(l["player"]["y"] for l in lines[700:]) - 4) < 0.1 and 27 < lines[-1]["player"]["x"] < 30'
check "$T" 'not any(g for l in lines for g in l["log"] if "error" in g.lower() or "exception" in g.lower())'
echo "ok"
