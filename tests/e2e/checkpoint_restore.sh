#!/usr/bin/env bash
# A run right through the "test_checkpoint" room: the character picks up three matches, lights the
# first checkpoint with one, collects carrots, an ingredient, a muffin and a soup, is hurt by the
# early spikes, lights the second checkpoint (full lives again), collects what lies after it and
# dies on the row of spikes. It comes back at the second checkpoint with what it had there, a
# second match there is refused, it collects the same things again and dies again: both restores
# give the same scene, and the body far out at x = 995 is never put back.
source "$(dirname "$0")/lib.sh"

# Shift first chooses the inventory's first slot; the pad's right steps on to the matches.
cat > "$WORK/script.txt" <<'SCRIPT'
10 key down Right
30 key press LeftShift
34 axis Xbox360ControllerDPadX 1
36 axis Xbox360ControllerDPadX 0
38 axis Xbox360ControllerDPadX 1
40 axis Xbox360ControllerDPadX 0
42 axis Xbox360ControllerDPadX 1
44 axis Xbox360ControllerDPadX 0
62 key press LeftShift
222 key press LeftShift
772 key press LeftShift
1400 quit
SCRIPT
"$GAME" --headless --scene test_checkpoint --script "$WORK/script.txt" --watch FarAway:Rigidbody.velocity \
  --trace "$WORK/trace.jsonl" --data-dir "$WORK/data" 2>"$WORK/err" || { cat "$WORK/err" >&2; fail "the run failed"; }

T="$WORK/trace.jsonl"
# the frames the character is back in play after each death
revived='[i for i in range(1, len(lines)) if lines[i - 1]["player"]["dead"] and not lines[i]["player"]["dead"]]'
check "$T" "len($revived) == 2"
check "$T" 'lines[0]["checkpoint"]["latest"] is None'
check "$T" 'all(not c["hasSavePosition"] for c in lines[0]["checkpoint"]["checkpoints"])'
# lit in walking order, one match each; the match used again at the lit checkpoint is kept
check "$T" 'lines[70]["checkpoint"]["latest"] == "CheckpointA" and lines[70]["inventory"]["Matches"] == 2'
check "$T" 'lines[230]["checkpoint"]["latest"] == "CheckpointB" and lines[230]["inventory"]["Matches"] == 1'
check "$T" 'lines[-1]["inventory"]["Matches"] == 1'
check "$T" 'sum(1 for l in lines for s in l["sounds"] if s["clip"] == "sfx/checkpoint") == 2'
# hurt by the early spikes, healed by lighting the second checkpoint
check "$T" 'lines[210]["player"]["lives"] == 2 and lines[230]["player"]["lives"] == 3'
# each restore: back at the second checkpoint with what was collected before it
for r in 0 1; do
  at="$revived[$r]"
  check "$T" "abs(lines[$at]['player']['x'] - lines[222]['player']['x']) < 0.1 and lines[$at]['player']['lives'] == 3"
  check "$T" "lines[$at]['score']['carrots'] == 2 and lines[$at]['score']['ingredients'] == [1]"
  check "$T" "(lines[$at]['inventory']['numMuffins'], lines[$at]['inventory']['numSoups'], lines[$at]['inventory']['numApples']) == (1, 1, 0)"
done
# the same scene after both restores: every snapshotted object, the character and its counts
check "$T" "lines[$revived[0]]['checkpoint'] == lines[$revived[1]]['checkpoint']"
check "$T" "lines[$revived[0]]['checkpoint']['snapshot'] and all(o and o['active'] for o in lines[$revived[0]]['checkpoint']['snapshot'])"
check "$T" "all(lines[$revived[0]][k] == lines[$revived[1]][k] for k in ('player', 'score', 'inventory'))"
# what lies after the checkpoint is collected again after each restore
check "$T" "max(l['score']['carrots'] for l in lines[$revived[0]:$revived[1]]) == 3"
check "$T" "any(l['score']['ingredients'] == [1, 2] and l['inventory']['numApples'] == 1 for l in lines[$revived[1]:])"
check "$T" 'sum(1 for l in lines for s in l["sounds"] if s["clip"] == "sfx/apple") == 3'
# the body out at x = 995 keeps falling through both restores
check "$T" 'all(b["watch"]["FarAway:Rigidbody.velocity"][1] <= a["watch"]["FarAway:Rigidbody.velocity"][1] for a, b in zip(lines[30:], lines[31:]))'
echo "ok"
