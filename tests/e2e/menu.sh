#!/usr/bin/env bash
# The main menu through the runner, from a fresh data directory: the first press of the map button
# plays cut-scene 1 (skipped here) and then level 1; and a player whose store holds level 1 finished finds level 2
# open on the world map and starts it from there.
source "$(dirname "$0")/lib.sh"

# a fresh installation: the menu, its music, only world 0 open; Play (the map button) starts the game
cat > "$WORK/first.txt" <<'SCRIPT'
30 click 640 300    # the map button, the first time
120 key press Escape # skips the cut-scene
400 quit
SCRIPT
"$GAME" --headless --script "$WORK/first.txt" --trace "$WORK/first.jsonl" --data-dir "$WORK/fresh" \
  --dump-prefs "$WORK/fresh.json" 2>/dev/null
T="$WORK/first.jsonl"
check "$T" 'lines[0]["scene"] == "MainMenu" and lines[0]["menu"]["panel"] == "main"'
check "$T" '[w["locked"] for w in lines[0]["menu"]["worlds"]] == [False, True, True]'
check "$T" 'lines[5]["music"]["music"] == "music/mainMenu" and lines[5]["music"]["musicPlaying"]'
check "$T" '(lambda s: [x for i, x in enumerate(s) if i == 0 or s[i - 1] != x])([l["scene"] for l in lines]) == ["MainMenu", "CutScene_1", "Level01"]'
check "$T" 'not any(l["menu"] and l["menu"]["panel"] == "map" for l in lines)'
check "$T" '[s["clip"] for s in lines[30]["sounds"]] == ["sfx/ui_click"]'
check "$T" 'not any(x.startswith("error") for l in lines for x in l["log"])'
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if d["Matches"] == 1 and d["Level.1"][0] == "U" else 1)' \
  "$WORK/fresh.json" || fail "the first start did not grant one match and level 1: $(cat "$WORK/fresh.json")"

# level 1 finished with three stars (level 2 opened by it), the first starts behind the player
cat > "$WORK/map.txt" <<'SCRIPT'
10 click 640 300    # the map
20 click 270 350    # world 0
30 click 605 506    # level 2, the second tile of the first recipe
200 quit
SCRIPT
"$GAME" --headless --script "$WORK/map.txt" --trace "$WORK/map.jsonl" --data-dir "$WORK/finished" \
  --set-pref secure:once=1 --set-pref secure:onceMenu=1 \
  --set-pref 'secure:Level.1="U000111FCN"' --set-pref 'secure:Level.2="U000000NCN"' 2>/dev/null
T="$WORK/map.jsonl"
check "$T" 'lines[15]["menu"]["panel"] == "map"'
check "$T" 'lines[25]["menu"]["panel"] == "levels" and lines[25]["menu"]["levelChooser"]["world"] == 0'
check "$T" '[(l["level"], l["locked"], l["stars"]) for l in lines[25]["menu"]["levelChooser"]["levels"][:3]] == [(1, False, 3), (2, False, 0), (3, True, 0)]'
check "$T" '[r["locked"] for r in lines[25]["menu"]["levelChooser"]["recipes"]] == [False, True, True]'
check "$T" '"loading level:2" in [x for l in lines for x in l["log"]]'
check "$T" 'lines[-1]["scene"] == "Level02" and lines[-1]["menu"] is None'
echo "ok"
