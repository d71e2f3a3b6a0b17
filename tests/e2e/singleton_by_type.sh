#!/usr/bin/env bash
# inst:TYPE names the game's singleton of a component type, made on first use as its inst() makes
# it: started in level 2, where no scene manager exists yet, a fresh player asking the scene
# manager for level 1 sees cut-scene 1 first.
source "$(dirname "$0")/lib.sh"

cat > "$WORK/script.txt" <<'SCRIPT'
5 call inst:BrimbleSceneManager BrimbleSceneManager.LoadLevel 1
1300 quit
SCRIPT
"$GAME" --headless --level 2 --script "$WORK/script.txt" --trace "$WORK/trace.jsonl" --data-dir "$WORK/data" \
  --watch "BrimbleSceneManager:BrimbleSceneManager.numberCutscenes" 2>/dev/null
T="$WORK/trace.jsonl"
W='l["watch"]["BrimbleSceneManager:BrimbleSceneManager.numberCutscenes"]'

# the call made the scene manager: it is not there before frame 5 and stays from then on
check "$T" "all(($W is None) == (l['frame'] < 5) for l in lines)"
# the scenes in the order they were on screen
check "$T" '(lambda s: [x for i, x in enumerate(s) if i == 0 or s[i - 1] != x])([l["scene"] for l in lines]) == ["Level02", "CutScene_1", "Level01"]'
check "$T" '[x for l in lines for x in l["log"] if x.startswith("loading ")] == ["loading scene:CutScene_1", "loading level:1"]'
check "$T" 'not any(x.startswith("error") for l in lines for x in l["log"])'

# a singleton type that does not exist ends the run naming the line
printf '0 call inst:NoSuchManager NoSuchManager.LoadLevel 1\n' > "$WORK/bad.txt"
status=0; "$GAME" --headless --script "$WORK/bad.txt" --data-dir "$WORK/data" 2>"$WORK/err" || status=$?
[ "$status" = 2 ] || fail "an unknown singleton type gave $status"
grep -q 'script line 1: no component type NoSuchManager' "$WORK/err" || fail "message does not name the line"
echo "ok"
