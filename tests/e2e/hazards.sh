#!/usr/bin/env bash
# The "test_hazards" room: the character stands on a floor spike's grate until it comes out (a life
# gone, though it stood still), waits out the blinking and the second grate, stops before the step
# while the spike on its face is out, jumps over it once it is in, and waits under a dripping
# ceiling until a drop lands on it. The spikes keep their rhythm, the drops form, fall and burst on
# the ground, and the puddles and the pool splash.
source "$(dirname "$0")/lib.sh"

cat > "$WORK/script.txt" <<'SCRIPT'
30 key down Right
70 key up Right
365 key down Right
400 key up Right
515 key down Right
520 key press Space
676 key up Right
860 quit
SCRIPT
"$GAME" --headless --scene test_hazards --script "$WORK/script.txt" \
  --trace "$WORK/trace.jsonl" --data-dir "$WORK/data" 2>"$WORK/err" || { cat "$WORK/err" >&2; fail "the run failed"; }

T="$WORK/trace.jsonl"
S='(lambda l, n: next(s for s in l["hazards"]["spikes"] if s["name"] == n)["extended"])'
check "$T" "[s['name'] for s in lines[0]['hazards']['spikes']] == ['FloorSpike1', 'FloorSpike2', 'StepSpike']"
check "$T" 'not any(l["log"] for l in lines)'
# the grate's rhythm: 1 s of start delay and 2.5 s in, then 1.5 s out and 2.5 s in, on and on
out="[i for i in range(1, len(lines)) if $S(lines[i], 'FloorSpike1') != $S(lines[i - 1], 'FloorSpike1')]"
check "$T" "abs($out[0] - 210) <= 3 and [abs(b - a - p) <= 3 for a, b, p in zip($out, $out[1:6], [90, 150] * 3)] == [True] * 5"
# standing still on it, the character loses a life when it comes out, and blinks 2 s
hit="next(i for i, l in enumerate(lines) if l['player']['lives'] == 2)"
check "$T" "$S(lines[$hit], 'FloorSpike1') and abs(lines[$hit]['player']['x'] + 8.5) < 0.3"
check "$T" "lines[$hit]['player']['x'] == lines[$hit - 60]['player']['x']"
check "$T" "all(l['player']['iddqd'] for l in lines[$hit:$hit + 115]) and not lines[$hit + 125]['player']['iddqd']"
# it waited before the step while the spike on its face was out and crossed once it was in
check "$T" "all(l['player']['x'] < -4 for l in lines if $S(l, 'StepSpike') and l['frame'] < 600)"
check "$T" "lines[600]['player']['x'] > -2"
# a drop lands on it under the middle drip: the next life
drop="next(i for i, l in enumerate(lines) if l['player']['lives'] == 1)"
check "$T" "abs(lines[$drop]['player']['x'] - 6) < 0.4"
check "$T" "any(abs(d['x'] - 6) < 0.01 and d['falling'] and d['y'] < 1.5 for d in lines[$drop]['hazards']['drops'])"
# drops form hanging at their drip, fall and burst: every drop seen first hangs, and the ones gone
# went while falling, at the ground or in the pool
check "$T" "all(not d['falling'] and abs(d['y'] - 3.7) < 0.01 for d in [next(d for l in lines for d in l['hazards']['drops'] if d['id'] == i) for i in {d['id'] for l in lines for d in l['hazards']['drops']}])"
check "$T" "len({d['id'] for l in lines for d in l['hazards']['drops']}) >= 15"
gone="[d for a, b in zip(lines, lines[1:]) for d in a['hazards']['drops'] if d['id'] not in {e['id'] for e in b['hazards']['drops']}]"
check "$T" "len($gone) >= 10 and all(d['falling'] and d['y'] < 0.8 for d in $gone)"
# each puddle and the pool splashed
check "$T" "all(p['splashes'] >= 3 for p in lines[-1]['hazards']['puddles'])"
echo "ok"
