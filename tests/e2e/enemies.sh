#!/usr/bin/env bash
# The "test_enemies" room: the beetle patrols between its two turn markers, the character jumps onto
# it and bounces off unhurt, stands beside it unharmed while it is knocked out and is hurt once it
# wakes; the acorn dropped on the spider's thread stuns it at the bottom, it flees to the top at
# double speed and wakes 2 s later; the owl, stunned as a switch would, is knocked up and falls.
source "$(dirname "$0")/lib.sh"

cat > "$WORK/script.txt" <<'SCRIPT'
120 key down Left
126 key down Space
140 key up Space
150 key up Left
300 set Acorn Rigidbody.bodyType "Dynamic"
420 call Owl Owl.Stun
700 quit
SCRIPT
"$GAME" --headless --scene test_enemies --script "$WORK/script.txt" \
  --trace "$WORK/trace.jsonl" --data-dir "$WORK/data" 2>"$WORK/err" || { cat "$WORK/err" >&2; fail "the run failed"; }

T="$WORK/trace.jsonl"
E='(lambda l, n: next(e for e in l["enemies"] if e["name"] == n))'
check "$T" "sorted(e['name'] for e in lines[0]['enemies']) == ['Owl', 'Spider', 'Walker']"
check "$T" 'not any(l["log"] for l in lines)'
# the patrol: the beetle turns back at the right marker before the stomp, inside its beat throughout
check "$T" "all(-7.5 < $E(l, 'Walker')['x'] < -0.5 for l in lines)"
check "$T" "max($E(l, 'Walker')['x'] for l in lines[:170]) > -1.6 and $E(lines[168], 'Walker')['x'] < $E(lines[160], 'Walker')['x']"
# the stomp: stunned with its sound, the character bounces up and keeps its lives
stomp="next(i for i, l in enumerate(lines) if $E(l, 'Walker')['isStunned'])"
check "$T" "any(s['clip'] == 'sfx/stomp' for s in lines[$stomp]['sounds'])"
check "$T" "max(l['player']['vy'] for l in lines[$stomp:$stomp + 5]) > 2"
check "$T" "all(l['player']['lives'] == 3 for l in lines[:$stomp + 170])"
# about 3 s later it wakes beside the character, which is hurt once
check "$T" "all($E(l, 'Walker')['isStunned'] for l in lines[$stomp:$stomp + 175])"
check "$T" "not $E(lines[$stomp + 185], 'Walker')['isStunned'] and lines[$stomp + 200]['player']['lives'] == 2"
# the spider goes down and up on its own; the acorn stuns it at the bottom
check "$T" "min($E(l, 'Spider')['y'] for l in lines[:300]) < 0.75 and $E(lines[180], 'Spider')['y'] > 3.5"
hit="next(i for i, l in enumerate(lines) if $E(l, 'Spider')['isStunned'])"
check "$T" "$hit > 300 and $E(lines[$hit], 'Spider')['y'] < 1"
# it flees up at 6 units a second, rests stunned at the top for 2 s, then wakes
check "$T" "5.5 < ($E(lines[$hit + 10], 'Spider')['y'] - $E(lines[$hit], 'Spider')['y']) * 6 < 6.5"
check "$T" "all($E(l, 'Spider')['isStunned'] for l in lines[$hit:$hit + 140])"
check "$T" "not $E(lines[$hit + 170], 'Spider')['isStunned'] and $E(lines[$hit + 170], 'Spider')['y'] > 3.5"
# the owl turns at its markers, then is knocked up, falls and lies on the ground
check "$T" "max($E(l, 'Owl')['x'] for l in lines[:420]) < 15.5 and $E(lines[300], 'Owl')['x'] < $E(lines[200], 'Owl')['x']"
check "$T" "abs($E(lines[419], 'Owl')['y'] - 3.2) < 0.01 and $E(lines[421], 'Owl')['isStunned']"
check "$T" "max($E(l, 'Owl')['y'] for l in lines[420:500]) > 4 and $E(lines[-1], 'Owl')['y'] < 0.5"
echo "ok"
