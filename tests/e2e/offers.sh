#!/usr/bin/env bash
# The daily specials in the gold shop, on a universal-time clock started at a known moment: on a
# fresh data folder every offer is open; a tap on the soup's buy button takes its price, gives the
# soup and closes the offer, storing the moment; a day later it is still closed (the rest must be
# exceeded), one second more and the soup used up open it at the next check. A second run on the
# same data folder reads the stored moment back and keeps the offer closed.
source "$(dirname "$0")/lib.sh"
# 1280x720 at a canvas scale of 1: the soup's buy button in the strip under the shop's list
SOUP_BUY="608 99"
coin=$(python3 -c 'import json; print(json.load(open("assets/settings.json"))["save"]["coinKey"])')
# the first check comes a second into the run (frame 60 or so), then one a second
cat > "$WORK/day.txt" <<S
70 click $SOUP_BUY
80 clock +86400
150 clock +1
150 set tag:Player PlayerInventory.numSoups 0
230 quit
S
"$GAME" --headless --scene test_shop --utc-now 2027-01-01T00:00:00Z --script "$WORK/day.txt" \
  --trace "$WORK/day.jsonl" --data-dir "$WORK/data" --set-pref "$coin" 25 2>/dev/null ||
  fail "the buying run failed"
at() { echo "[l for l in lines if l['frame'] == $1][0]"; }
check "$WORK/day.jsonl" "all($(at 69)['offers'][o]['open'] and $(at 69)['offers'][o]['status'] == '' for o in ('soup', 'muffin', 'apple'))"
check "$WORK/day.jsonl" "$(at 69)['offers']['soup']['stored'] == '0001-01-01T00:00:00Z'"
# bought: 10 of the 25 gold, one soup, the offer closed from this moment
check "$WORK/day.jsonl" "$(at 71)['coins'] == 15 and $(at 71)['inventory']['numSoups'] == 1"
check "$WORK/day.jsonl" "not $(at 71)['offers']['soup']['open'] and $(at 71)['offers']['soup']['stored'] == '2027-01-01T00:00:00Z'"
check "$WORK/day.jsonl" "$(at 71)['offers']['soup']['status'] == 'you have one' and $(at 71)['offers']['muffin']['open']"
# exactly a day on, through two checks: still closed
check "$WORK/day.jsonl" "all(not l['offers']['soup']['open'] for l in lines if 71 <= l['frame'] < 150)"
# a day and a second on, the soup used up: open at the next check, within a second
check "$WORK/day.jsonl" "$(at 150)['offers']['soup']['status'] == 'you have one'"
check "$WORK/day.jsonl" "any(l['offers']['soup']['open'] for l in lines if 150 <= l['frame'] <= 212)"
check "$WORK/day.jsonl" "lines[-1]['offers']['soup']['open'] and lines[-1]['offers']['soup']['status'] == ''"

# the next run, half a day after the purchase: the stored moment keeps the soup closed
printf '90 quit\n' > "$WORK/again.txt"
"$GAME" --headless --scene test_shop --utc-now 2027-01-01T12:00:00Z --script "$WORK/again.txt" \
  --trace "$WORK/again.jsonl" --data-dir "$WORK/data" 2>/dev/null || fail "the second run failed"
check "$WORK/again.jsonl" "lines[-1]['coins'] == 15 and lines[-1]['inventory']['numSoups'] == 0"
check "$WORK/again.jsonl" "lines[-1]['offers']['soup']['stored'] == '2027-01-01T00:00:00Z' and not lines[-1]['offers']['soup']['open']"
check "$WORK/again.jsonl" "lines[-1]['offers']['soup']['status'] == 'opens in 12:00:01' and lines[-1]['offers']['apple']['open']"
echo "ok"
