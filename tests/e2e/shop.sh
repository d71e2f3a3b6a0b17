#!/usr/bin/env bash
# The gold shop through the runner: the test room opens on the shop; a tap on the beans' buy
# button asks, OK takes 100 of the 500 gold and gives 10 beans; a second run with the same data
# folder starts with the same balance and beans.
source "$(dirname "$0")/lib.sh"
# 1280x720 at a canvas scale of 1: the first row's buy button, the confirmation's OK, the single
# OK of the information dialog
BUY="1042 510"; OK="480 182"; SINGLE_OK="640 182"
coin=$(python3 -c 'import json; print(json.load(open("assets/settings.json"))["save"]["coinKey"])')
cat > "$WORK/buy.txt" <<S
5 click $BUY
8 click $OK
12 click $SINGLE_OK
14 quit
S
"$GAME" --headless --scene test_shop --script "$WORK/buy.txt" --trace "$WORK/buy.jsonl" \
  --data-dir "$WORK/data" --set-pref "$coin" 500 2>/dev/null || fail "the buying run failed"
check "$WORK/buy.jsonl" 'lines[1]["shop"]["shown"] and lines[1]["shop"]["offers"][0] == "Beans" and lines[1]["shop"]["balance"] == 500'
# asked: nothing taken yet; answered OK: the gold and the beans together
check "$WORK/buy.jsonl" 'lines[6]["shop"]["balance"] == 500 and lines[6]["inventory"]["Beans"] == 0'
check "$WORK/buy.jsonl" 'lines[9]["shop"]["ok"] and not lines[9]["shop"]["cancel"]'
check "$WORK/buy.jsonl" 'lines[-1]["shop"]["balance"] == 400 and lines[-1]["inventory"]["Beans"] == 10'
check "$WORK/buy.jsonl" 'any(s["clip"] == "sfx/purchase" for l in lines for s in l["sounds"])'

printf '3 quit\n' > "$WORK/again.txt"
"$GAME" --headless --scene test_shop --script "$WORK/again.txt" --trace "$WORK/again.jsonl" \
  --data-dir "$WORK/data" 2>/dev/null || fail "the second run failed"
check "$WORK/again.jsonl" 'lines[-1]["shop"]["balance"] == 400 and lines[-1]["inventory"]["Beans"] == 10'
echo "ok"
