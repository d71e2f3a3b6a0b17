#!/usr/bin/env bash
# The end of a level through the runner: Level01 played from its start to its finish flag; the
# exit stops the camera, the level ends once with its stars saved, level 2 opened and the gold
# paid, "EndLevel" is sent, the results screen counts up, and each of its three buttons goes where
# it should. Level 2's stand-in exit runs the same end.
source "$(dirname "$0")/lib.sh"

# Level01 run through: right held, the jumps over its steps, gap, block and pit, then up the two
# platforms onto the tower and down to the flag
cat > "$WORK/play.txt" <<'SCRIPT'
5 key down Right
184 key press Space
252 key press Space
466 key press Space
492 key press Space
819 key press Space
833 key press Space
1081 key press Space
1107 key press Space
1166 key press Space
1178 key press Space
1229 key press Space
1253 key press Space
1305 key press Space
1333 key press Space
2060 click 870 96
2200 quit
SCRIPT
"$GAME" --headless --level 1 --script "$WORK/play.txt" --trace "$WORK/t.jsonl" --data-dir "$WORK/data" \
  --dump-prefs "$WORK/prefs.json" 2>/dev/null
T="$WORK/t.jsonl"
e() { echo "[l for l in lines if l['scene'] == 'Level01' and l['endLevel']]"; } # the frames of Level01
check "$T" "all(l['player']['lives'] == 3 for l in $(e))"
# ending once the character is in the exit, and the camera stops there
check "$T" "(lambda s: [x for i, x in enumerate(s) if i == 0 or s[i - 1] != x])([(l['endLevel']['ending'], l['endLevel']['finished']) for l in $(e)]) == [(False, False), (True, False), (True, True)]"
check "$T" "(lambda f: len(set(round(l['camera']['x'], 3) for l in $(e) if l['endLevel']['ending'] and l['frame'] > f)) == 1)([l['frame'] for l in $(e) if l['endLevel']['ending']][0])"
# the stars: two carrots and two ingredients missed on the way, no life lost: the second star only
check "$T" "$(e)[-1]['endLevel']['stars'] == [False, True, False]"
check "$T" "$(e)[-1]['score']['carrots'] == 12 and len($(e)[-1]['score']['ingredients']) == 1"
check "$T" "[x for l in lines for x in l['log'] if 'EndLevel' in x] == ['ANALITIKA: Saljem EndLevel:LevelNumber:1']"
check "$T" "[a for l in lines for a in l['analytics'] if a['event'] == 'EndLevel'] == [{'event': 'EndLevel', 'LevelNumber': 1}]"
# gold: 15 for the new second star, on top of the coins picked up, paid 1.5 s after the end
check "$T" "$(e)[-1]['endLevel']['coins'] == 15"
check "$T" "(lambda done: done[0]['coins'] + 15 == done[-1]['coins'] and done[89]['coins'] == done[0]['coins'] and done[91]['coins'] == done[-1]['coins'])([l for l in $(e) if l['endLevel']['finished']])"
# the count-up in its order; a star not won takes no time
check "$T" "(lambda s: [x for i, x in enumerate(s) if i == 0 or s[i - 1] != x])([l['endLevel']['phase'] for l in $(e) if l['endLevel']['finished']]) == ['opening', 'carrots', 'hearts', 'secondStar', 'ingredients', 'done']"
check "$T" "not any(x.startswith('error') for l in lines for x in l['log'])"
# the next-level button: level 2
check "$T" "lines[-1]['scene'] == 'Level02'"
python3 - "$WORK/prefs.json" <<'PY' || fail "stored result"
import json, sys
prefs = json.load(open(sys.argv[1]))
level1, level2 = prefs["Level.1"], prefs["Level.2"]
assert level1[4:8] == "010F" and level1[1:4].count("1") == 1, level1  # second star, finished, one ingredient
assert level2[0] == "U", level2
assert prefs["Carrots_1"].count("1") == 12, prefs["Carrots_1"]
PY

# the other two buttons, after a finish from right by the flag; and level 2's stand-in exit
ASSETS="$WORK/assets"
cp -r assets "$ASSETS"
python3 "$(dirname "$0")/endlevel_start.py" "$ASSETS/scenes/Level01.json" -2
while read -r button x gone; do
  printf '2 key down Right\n300 click %s 96\n420 quit\n' "$x" > "$WORK/$button.txt"
  "$GAME" --headless --level 1 --assets "$ASSETS" --script "$WORK/$button.txt" --trace "$WORK/$button.jsonl" 2>/dev/null
  check "$WORK/$button.jsonl" "[l for l in lines if l['frame'] == 299][0]['endLevel']['phase'] == 'done'" || fail "$button: count-up not done"
  check "$WORK/$button.jsonl" "$gone" || fail "$button: $gone"
done <<'BUTTONS'
map 410 lines[-1]['scene'] == 'MainMenu'
replay 640 lines[-1]['scene'] == 'Level01' and any(not l['endLevel']['finished'] for l in lines if l['frame'] > 300)
BUTTONS

printf '5 key down Right\n600 quit\n' > "$WORK/placeholder.txt"
"$GAME" --headless --level 2 --script "$WORK/placeholder.txt" --trace "$WORK/p.jsonl" --data-dir "$WORK/data2" \
  --dump-prefs "$WORK/prefs2.json" 2>/dev/null
check "$WORK/p.jsonl" "lines[-1]['endLevel']['finished'] and lines[-1]['endLevel']['phase'] == 'done'"
check "$WORK/p.jsonl" "[a for l in lines for a in l['analytics'] if a['event'] == 'EndLevel'] == [{'event': 'EndLevel', 'LevelNumber': 2}]"
python3 -c 'import json,sys; p=json.load(open(sys.argv[1])); assert p["Level.3"][0] == "U" and p["Level.2"][7] == "F", p' "$WORK/prefs2.json" || fail "level 2's finish"

echo "ok"
