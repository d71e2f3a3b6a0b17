#!/usr/bin/env bash
# A new player's first two sessions, through the real scene flow on one fresh data folder: the menu,
# Play, cut-scene 1 skipped, level 1 played to its flag, the results, the world map with level 2
# open, a purchase in the gold shop; then a second start that finds all of it kept, the first-start
# gifts not given again and Play going to the map.
source "$(dirname "$0")/lib.sh"
DATA="$WORK/data"
# 1280x720 at a canvas scale of 1 (bottom-left origin)
PLAY="640 300"; RESULTS_MAP="410 96"; WORLD0="270 350"; LEVELS_CLOSE="1110 610"; MAP_BACK="170 620"
SHOP="820 120"; OK="480 182"; SINGLE_OK="640 182"; LEVEL1="485 506"; PAUSE_MAP="640 152"
# the gold shop's list: two drags up by a finger on the rows' text, then the fish's buy button
DRAG_FROM="700 240"; DRAG_TO="700 587"; FISH_BUY="1042 400"

# where level 1 starts after Play and the skipped cut-scene: a short run on a throwaway folder
printf '30 click %s\n120 key press Escape\n200 quit\n' "$PLAY" > "$WORK/probe.txt"
"$GAME" --headless --script "$WORK/probe.txt" --trace "$WORK/probe.jsonl" --data-dir "$WORK/probe" 2>/dev/null ||
  fail "the probe run failed"
start=$(python3 -c 'import json, sys
print(next(json.loads(l)["frame"] for l in open(sys.argv[1]) if json.loads(l)["scene"] == "Level01"))' "$WORK/probe.jsonl")
# endlevel.sh's run through Level01 was recorded from a start at frame 0; the fixed steps (50 a
# second) fall on the same frames every 6 frames only, so the shift is rounded up to a multiple of 6
shift=$(((start + 5) / 6 * 6))
level_script() {
  sed -n '/play.txt" <</,/^SCRIPT/p' "$(dirname "$0")/endlevel.sh" | grep -E '^[0-9]+ key' |
    awk -v s="$shift" '{ $1 += s; print }'
}
done_at=$((shift + 2060)) # the results have counted up by then

# run 1: Play, the cut-scene skipped, level 1 to the flag, the results' map button, world 0's levels,
# back to the main screen, the shop, a drag down the list, the fish bought and confirmed
m=$((done_at + 20))
{
  printf '30 click %s\n120 key press Escape\n' "$PLAY"
  level_script
  printf '%s click %s\n' $done_at "$RESULTS_MAP"
  printf '%s click %s\n' $((m + 10)) "$WORLD0" $((m + 30)) "$LEVELS_CLOSE" $((m + 50)) "$MAP_BACK" $((m + 70)) "$SHOP"
  for f in $((m + 80)) $((m + 90)); do
    printf '%s touch 0 began %s\n%s touch 0 moved %s\n%s touch 0 ended %s\n' $f "$DRAG_FROM" $((f + 2)) "$DRAG_TO" $((f + 3)) "$DRAG_TO"
  done
  printf '%s click %s\n' $((m + 100)) "$FISH_BUY" $((m + 104)) "$OK" $((m + 110)) "$SINGLE_OK"
  printf '%s quit\n' $((m + 130))
} > "$WORK/first.txt"
"$GAME" --headless --script "$WORK/first.txt" --trace "$WORK/first.jsonl" --data-dir "$DATA" \
  --dump-prefs "$WORK/first.json" 2>/dev/null || fail "the first run failed"
T="$WORK/first.jsonl"
at() { echo "[l for l in lines if l['frame'] == $1][0]"; }
scenes='(lambda s: [x for i, x in enumerate(s) if i == 0 or s[i - 1] != x])([l["scene"] for l in lines])'
# the menu first; then the cut-scene, left at the Escape, level 1 and back to the menu
check "$T" 'lines[0]["scene"] == "MainMenu" and lines[0]["menu"]["panel"] == "main"'
check "$T" "$scenes == ['MainMenu', 'CutScene_1', 'Level01', 'MainMenu']"
check "$T" "[l['frame'] for l in lines if l['scene'] == 'Level01'][0] == $start and $(at $start)['player']['lives'] == 3"
# the flag reached: the results counted up, one to three stars, before the map button
check "$T" "$(at $((done_at - 1)))['endLevel']['phase'] == 'done' and 1 <= sum($(at $((done_at - 1)))['endLevel']['stars']) <= 3"
# the results' map button: the menu on the world map; world 0's levels with level 2 open
check "$T" "$(at $((done_at + 5)))['scene'] == 'MainMenu' and $(at $((done_at + 5)))['menu']['panel'] == 'map'"
check "$T" "[w['locked'] for w in $(at $((m + 20)))['menu']['worlds']] == [False, True, True]"
check "$T" "[(l['level'], l['locked'], l['stars']) for l in $(at $((m + 20)))['menu']['levelChooser']['levels'][:3]] == [(1, False, sum($(at $((done_at - 1)))['endLevel']['stars'])), (2, False, 0), (3, True, 0)]"
# the shop from the main screen, with the gold just earned; the fish bought once OK is pressed
check "$T" "$(at $((m + 80)))['shop']['shown'] and $(at $((m + 80)))['shop']['balance'] == $(at $((done_at - 1)))['coins'] > 80"
check "$T" "$(at $((m + 103)))['dialog']['kind'] == 'confirmation' and $(at $((m + 103)))['inventory']['Fish'] == 0"
check "$T" "$(at $((m + 105)))['shop']['ok'] and $(at $((m + 105)))['dialog']['kind'] == 'info' and not lines[-1]['dialog']['open']"
check "$T" "$(at $((m + 105)))['coins'] == $(at $((m + 80)))['coins'] - 80 and $(at $((m + 105)))['inventory']['Fish'] == 2"
check "$T" 'any(s["clip"] == "sfx/purchase" for l in lines for s in l["sounds"])'
check "$T" 'not any(x.startswith(("error", "exception")) for l in lines for x in l["log"])'
read -r coins fish matches <<<"$(python3 -c 'import json, sys
last = json.loads(open(sys.argv[1]).readlines()[-1])
print(last["coins"], last["inventory"]["Fish"], last["inventory"]["Matches"])' "$T")"
# the store holds what the trace shows: one match given at the first start and one picked up
python3 -c 'import json, sys; p = json.load(open(sys.argv[1]))
assert p["Matches"] == 2 and p["Fish"] == int(sys.argv[2]) and p["Level.2"][0] == "U", p' "$WORK/first.json" "$fish" ||
  fail "the first run's store: $(cat "$WORK/first.json")"

# run 2 on the same folder: Play goes to the map (no cut-scene), world 0 shows level 2 still open;
# level 1 again, straight in (its cut-scene seen), paused with Escape, left for the map
printf '30 click %s\n50 click %s\n70 click %s\n100 key press Escape\n110 click %s\n130 quit\n' \
  "$PLAY" "$WORLD0" "$LEVEL1" "$PAUSE_MAP" > "$WORK/second.txt"
"$GAME" --headless --script "$WORK/second.txt" --trace "$WORK/second.jsonl" --data-dir "$DATA" \
  --dump-prefs "$WORK/second.json" 2>/dev/null || fail "the second run failed"
T="$WORK/second.jsonl"
check "$T" "$scenes == ['MainMenu', 'Level01', 'MainMenu'] and $(at 40)['menu']['panel'] == 'map'"
check "$T" "[(l['level'], l['locked']) for l in $(at 60)['menu']['levelChooser']['levels'][:3]] == [(1, False), (2, False), (3, True)]"
check "$T" "$(at 95)['pause'] == {'paused': False, 'timeScale': 1} and $(at 105)['pause'] == {'paused': True, 'timeScale': 0}"
check "$T" "lines[-1]['menu']['panel'] == 'map' and lines[-1]['timeScale'] == 1"
# the balance and the items as the first run left them; the first-start gifts not given again
check "$T" "all((l['coins'], l['inventory']['Fish'], l['inventory']['Matches']) == ($coins, $fish, $matches) for l in lines)"
check "$T" 'not any(x.startswith(("error", "exception")) for l in lines for x in l["log"])'
python3 -c 'import json, sys; a, b = (json.load(open(f)) for f in sys.argv[1:3])
kept = [k for k in a if k.startswith(("Level.", "once")) or k in ("Matches", "Fish") or a[k] == int(sys.argv[3])]
assert all(b.get(k) == a[k] for k in kept), {k: (a[k], b.get(k)) for k in kept}' \
  "$WORK/first.json" "$WORK/second.json" "$coins" || fail "the second run lost what the first stored"
echo "ok"
