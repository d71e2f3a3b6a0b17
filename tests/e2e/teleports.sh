#!/usr/bin/env bash
# A walk right through the "test_teleports" room: the first teleport carries the character over a
# wall to the ground below its partner while the camera glides after it; a jump press on the partner
# at once is refused, a later one carries it back, and back over again. The next teleport makes the
# room dark, the one after that light. Of the keys, the silver and the gold one are picked up and the
# second silver one is left lying; the silver lock uses up the silver key and opens the first door.
# A button opens the teleport door, which carries the character over the next wall; the gold lock
# opens the second door. A muffin eaten with F2 makes the character fat, and the manhole cover gives
# way under it: it drops into the shaft and jumps out.
source "$(dirname "$0")/lib.sh"

cat > "$WORK/script.txt" <<'SCRIPT'
10 key down Right
# the first teleport, then back and over again: presses at 110 and 200 fall in a refusal window
63 key press Space
64 key up Right
110 key press Space
150 key press Space
200 key press Space
240 key press Space
241 key down Right
# into the dark and out again
326 key press Space
398 key press Space
# the teleport door, opened by the button on the way
782 key press Space
# fat on the muffin, then out of the manhole's shaft
971 key press F2
1113 key press Space
1300 quit
SCRIPT
"$GAME" --headless --scene test_teleports --script "$WORK/script.txt" --trace "$WORK/trace.jsonl" \
  --watch TeleA:Teleport.usable --watch TeleB:Teleport.usable \
  --watch Door1:Door.opened --watch Door2:Door.opened \
  --watch Gate:TeleportDoor.opened --watch Gate:TeleportDoor.usable --watch Manhole:BoxCollider.size \
  2>"$WORK/err" || { cat "$WORK/err" >&2; fail "the run failed"; }

T="$WORK/trace.jsonl"
x() { echo "lines[$1]['player']['x']"; }
w() { echo "lines[$2]['watch']['$1']"; }
played() { echo "any(s['clip'] == '$1' for s in lines[$2]['sounds'])"; }
# the first frame at which a Python condition on the line `l` holds
at() { python3 -c "import json, sys; L = [json.loads(l) for l in open('$T')]; print(next(i for i, l in enumerate(L) if $1))"; }
check "$T" "not any(m.startswith(('error: ', 'exception: ')) for l in lines for m in l['log'])"
check "$T" "all(l['player']['lives'] == 3 for l in lines)"

# over the wall: on the ground below the partner, the teleport heard; the camera glides there in
# half a second while the character is held
check "$T" "$(x 62) < 4.4 and abs($(x 63) - 14) < 0.05 and abs(lines[63]['player']['y']) < 0.05"
check "$T" "$(played sfx/teleport 63)"
check "$T" "lines[65]['camera']['x'] < 7 and abs(lines[95]['camera']['x'] - 14) < 0.1"
# the press at 110 is refused, the one at 150 goes back; at 200 refused again, at 240 over again
check "$T" "all(abs(l['player']['x'] - 14) < 0.1 for l in lines[63:150])"
check "$T" "all($(w TeleB:Teleport.usable i) is False for i in (100, 125)) and $(w TeleB:Teleport.usable 140) is True"
check "$T" "all(abs(l['player']['x'] - 4) < 0.1 for l in lines[150:240])"
check "$T" "abs($(x 240) - 14) < 0.05 and $(x 300) > 15"
check "$T" "sum(1 for l in lines[:300] for s in l['sounds'] if s['clip'] == 'sfx/teleport') == 3"

# the dark teleport darkens the room at once and it stays dark; the next one clears it
check "$T" "all(l['screen']['darkness'] == 0 for l in lines[:326])"
check "$T" "all(l['screen']['darkness'] == 1 for l in lines[326:398])"
check "$T" "all(l['screen']['darkness'] == 0 for l in lines[398:])"

# the keys: silver (5), gold (0), the second silver one left lying; the silver lock takes it and
# opens the first door, with the lock's and the door's sounds
keys="l['inventory']['keys']"
silver=$(at "l['inventory']['keys'] == [5]")
check "$T" "sorted(set(tuple($keys) for l in lines)) == [(), (0,), (5,), (5, 0)]"
check "$T" "sum(m == 'ima vec ovaj kljuc' for l in lines for m in l['log']) == 1"
check "$T" "$(played sfx/key "$silver")"
opened=$(at "l['watch']['Door1:Door.opened']")
check "$T" "$(played sfx/keyHole "$opened") and $(played sfx/doorOpen "$opened")"
check "$T" "lines[$opened]['inventory']['keys'] == [0] and lines[$opened - 1]['inventory']['keys'] == [5, 0]"
check "$T" "all($(w Door1:Door.opened i) for i in range($opened, len(lines)))"
check "$T" "max(l['player']['x'] for l in lines[:$opened]) < 45.6"

# the teleport door opens when the button is pressed and carries the character past the wall
gate=$(at "l['watch']['Gate:TeleportDoor.opened']")
check "$T" "all($(w Gate:TeleportDoor.usable i) is False for i in range(1, $gate))"
check "$T" "48 < $(x "$gate") < 52 and abs($(x 782) - 62) < 0.05 and $(played sfx/teleport 782)"

# the gold lock opens the second door and leaves no key
check "$T" "all($(w Door2:Door.opened i) is False for i in range(1, 700)) and $(w Door2:Door.opened 1000)"
check "$T" "lines[1000]['inventory']['keys'] == []"

# fat on the muffin; the cover goes under the fat character, which drops into the shaft and gets out
check "$T" "lines[970]['player']['fat'] is False and lines[975]['player']['fat'] is True"
gone=$(at "l['watch']['Manhole:BoxCollider.size'] is None")
check "$T" "$gone > 1000 and 79.5 < $(x "$gone") < 81.5"
check "$T" "min(l['player']['y'] for l in lines[$gone:]) < -0.9"
check "$T" "lines[-1]['player']['x'] > 88 and abs(lines[-1]['player']['y']) < 0.05"
echo "ok"
