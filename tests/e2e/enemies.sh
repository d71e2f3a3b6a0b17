#!/usr/bin/env bash
# The "test_enemies" room: the beetle patrols between its two turn markers, the character jumps onto
# it while it stands and bounces off unhurt, waits beside it while it is knocked out and is hurt
# when it wakes and walks on; the acorn dropped on the spider's thread stuns it at the bottom, it flees to the top at
# double speed and wakes 2 s later; the owl, stunned as a switch would, is knocked up and falls.
source "$(dirname "$0")/lib.sh"

cat > "$WORK/script.txt" <<'SCRIPT'
216 key down Left
230 key down Space
244 key up Space
260 key up Left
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
# the patrol: the beetle walks right, turns back at the right marker, walks 4 s and stands still
check "$T" "all(-7.5 < $E(l, 'Walker')['x'] < -0.5 for l in lines)"
check "$T" "$E(lines[100], 'Walker')['x'] > $E(lines[0], 'Walker')['x'] and $E(lines[230], 'Walker')['x'] < $E(lines[180], 'Walker')['x']"
check "$T" "$E(lines[255], 'Walker')['x'] == $E(lines[270], 'Walker')['x']"
# the stomp: stunned with its sound, the character bounces up and keeps its lives
stomp="next(i for i, l in enumerate(lines) if $E(l, 'Walker')['isStunned'])"
check "$T" "any(s['clip'] == 'sfx/stomp' for s in lines[$stomp]['sounds'])"
check "$T" "max(l['player']['vy'] for l in lines[$stomp:$stomp + 5]) > 2"
# knocked out for 3 s of the world clock, then it stands its second out, walks on into the
# character waiting beside it and hurts it
check "$T" "all($E(l, 'Walker')['isStunned'] for l in lines[$stomp:$stomp + 178])"
check "$T" "not $E(lines[$stomp + 182], 'Walker')['isStunned']"
check "$T" "all(l['player']['lives'] == 3 for l in lines[:$stomp + 240]) and lines[-1]['player']['lives'] == 2"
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
