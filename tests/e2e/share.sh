#!/usr/bin/env bash
# Sharing a finished recipe's gold medal from the recipe book, with each answer the scripted
# network can give: a success pays 500 gold once and marks the recipe shared; a cancel, an error or
# no answer at all pay nothing; a slow success covers the game (time scale 0) until it answers.
source "$(dirname "$0")/lib.sh"
COIN_KEY=$(python3 -c 'import json; print(json.load(open("assets/settings.json"))["save"]["coinKey"])')
cat > "$WORK/script.txt" <<'S'
10 call Menu MainMenu.ShowMap
20 call Menu MainMenu.ShowRecipe 0
40 call Menu/RecipeBook RecipeCanvasMover.SharePressedWithCoins
700 call Menu/RecipeBook RecipeCanvasMover.SharePressedWithCoins
760 quit
S
# the first recipe finished with three stars in each of its five levels: a gold medal
PROGRESS=(--set-pref secure:once=1 --set-pref secure:onceMenu=1 --set-pref "$COIN_KEY" 100)
for n in 1 2 3 4 5; do PROGRESS+=(--set-pref "secure:Level.$n=\"U111111FCN\""); done
share() { # NAME RESULT [DELAY]: plays the script on a fresh store, leaves the trace in $WORK/NAME.jsonl
  "$GAME" --headless --script "$WORK/script.txt" --trace "$WORK/$1.jsonl" --data-dir "$WORK/data-$1" \
    --share-result "$2" --share-delay "${3:-0}" "${PROGRESS[@]}" 2>/dev/null || fail "the $1 run failed"
}
LOG='lambda text: any(text in x for l in lines for x in l["log"])'
for result in success cancel error none; do
  share $result $result
  T="$WORK/$result.jsonl"
  check "$T" "lines[30]['menu']['recipe']['medal'] == 'PREMIUM' and lines[30]['menu']['recipe']['share'] == 'coins'"
  if [ $result = success ]; then
    # paid once: the second share of the same recipe is the plain one
    check "$T" "lines[50]['coins'] == 600 and lines[-1]['coins'] == 600"
    check "$T" "lines[50]['menu']['recipe']['share'] == 'noCoins'"
    check "$T" "lines[50]['dialog']['text'] == 'Share completed! You got 500 gold!'"
  else
    check "$T" "lines[-1]['coins'] == 100 and lines[-1]['menu']['recipe']['share'] == 'coins'"
  fi
done
check "$WORK/cancel.jsonl" "($LOG)('ShareLink Error: ')"
check "$WORK/error.jsonl" "($LOG)('ShareLink Error: the share failed')"
check "$WORK/none.jsonl" "not ($LOG)('ShareLink')"
# 3 s under the network's screens: the game stands still meanwhile, then the reward comes
share slow success 3
T="$WORK/slow.jsonl"
check "$T" "lines[100]['timeScale'] == 0 and lines[100]['coins'] == 100"
check "$T" "lines[300]['timeScale'] == 1 and lines[300]['coins'] == 600"
echo "share: ok"
