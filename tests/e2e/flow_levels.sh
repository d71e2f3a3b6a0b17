#!/usr/bin/env bash
# The scene flow through the runner: the menu's Play button, the three cut-scenes that play once
# before levels 1, 16 and 26, the next-level step that skips them, and the last level back to the menu.
source "$(dirname "$0")/lib.sh"

# the game's own assets; while the first level is still being built, level 2's layout stands in
ASSETS="$WORK/assets"
cp -r assets "$ASSETS"
[ -f "$ASSETS/scenes/Level01.json" ] || cp "$ASSETS/scenes/Level02.json" "$ASSETS/scenes/Level01.json"

cat > "$WORK/flow.txt" <<'SCRIPT'
2 click 640 300                                          # Play: cut-scene 1 (20 s), then level 1
1300 call BrimbleSceneManager BrimbleSceneManager.LoadLevel 1   # played already: level 1 at once
1360 call BrimbleSceneManager BrimbleSceneManager.LoadLevel 15
1400 call BrimbleSceneManager BrimbleSceneManager.LoadNextLevel # 16 without its cut-scene
1440 call BrimbleSceneManager BrimbleSceneManager.LoadLevel 16  # now cut-scene 2 (15 s), then 16
2400 call BrimbleSceneManager BrimbleSceneManager.LoadLevel 25
2440 call BrimbleSceneManager BrimbleSceneManager.LoadNextLevel
2480 call BrimbleSceneManager BrimbleSceneManager.LoadLevel 26  # cut-scene 3 (20 s), then 26
3740 call BrimbleSceneManager BrimbleSceneManager.LoadLevel 30
3780 call BrimbleSceneManager BrimbleSceneManager.LoadNextLevel # the last level: the menu
3830 quit
SCRIPT
"$GAME" --headless --script "$WORK/flow.txt" --trace "$WORK/trace.jsonl" --data-dir "$WORK/data" --assets "$ASSETS" 2>/dev/null
T="$WORK/trace.jsonl"

# the scenes in the order they were on screen
check "$T" '(lambda s: [x for i, x in enumerate(s) if i == 0 or s[i - 1] != x])([l["scene"] for l in lines]) == ["MainMenu", "CutScene_1", "Level01", "Level15", "Level16", "CutScene_2", "Level16", "Level25", "Level26", "CutScene_3", "Level26", "Level30", "MainMenu"]'
check "$T" 'all(l["buildIndex"] == -1 for l in lines if l["scene"].startswith("CutScene_"))'
check "$T" 'all(l["buildIndex"] == int(l["scene"][5:]) for l in lines if l["scene"].startswith("Level"))'
# every load by index reports its level, the menu too; cut-scenes report nothing
check "$T" '[a["LevelNumber"] for l in lines for a in l["analytics"] if a["event"] == "NewLevel"] == [1, 1, 15, 16, 16, 25, 26, 26, 30, 0]'
check "$T" 'all(set(a) == {"event", "LevelNumber"} for l in lines for a in l["analytics"] if a["event"] == "NewLevel")'
check "$T" '[x for l in lines for x in l["log"] if x.startswith("loading scene:")] == ["loading scene:CutScene_1", "loading scene:CutScene_2", "loading scene:CutScene_3"]'
check "$T" '[x for l in lines for x in l["log"] if x.startswith("ANALITIKA")][-1] == "ANALITIKA: Saljem NewLevel:LevelNumber:0"'
check "$T" 'not any(x.startswith("error") for l in lines for x in l["log"])'

echo "ok"
