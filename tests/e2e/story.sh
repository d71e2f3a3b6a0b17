#!/usr/bin/env bash
# A walk right through the "test_story" room: a remark as the character passes; a remark that waits
# for the character to grow fat (the debug key F9) inside its zone; a remark that lasts only while
# the character stays in its zone; and a story of three lines that stops the character, holds each
# line until a press, and lets it go after the third.
source "$(dirname "$0")/lib.sh"

cat > "$WORK/script.txt" <<'SCRIPT'
10 key down Right
60 key up Right      # the carrots remark, passing x = 4
250 key down Right
322 key up Right     # standing thin in the creaky zone at x = 9
420 key press F9     # fat: the creaky remark
620 key press F9     # thin again
640 key down Right   # through the oven zone (x 14 to 18) without stopping
1000 key up Right    # into the story at x = 26, holding Right all along
1200 key press Space # first line to the second
1300 key press Q     # any key: to the third
1400 key press Space # the last press: the panel goes
1480 key down Right
1540 key up Right
1560 quit
SCRIPT
"$GAME" --headless --debug --scene test_story --script "$WORK/script.txt" \
  --trace "$WORK/trace.jsonl" --data-dir "$WORK/data" 2>"$WORK/err" || { cat "$WORK/err" >&2; fail "the run failed"; }
T="$WORK/trace.jsonl"

shown='lambda text: [l["frame"] for l in lines if l["balloon"]["shown"] and l["balloon"]["text"] == text]'
CARROTS="Mmm, I can smell carrots up ahead!"
CREAKY="Oof, too many muffins. This floor creaks under me!"
OVEN="Grandma says: a good cake needs a pinch of patience."
PAGES='["Look, a page from Grandma'"'"'s recipe book!", "Carrot cake: four carrots, two eggs and one secret ingredient...", "The rest is smudged with flour. I must find the other pages!"]'
# every line spoken, once each, in the order of the walk
check "$T" "(lambda s: [x for i, x in enumerate(s) if i == 0 or s[i - 1] != x])([l['balloon']['text'] for l in lines if l['balloon']['shown']]) == ['$CARROTS', '$CREAKY', '$OVEN'] + $PAGES"
# the carrots remark goes after its 3 s
check "$T" "abs(len(($shown)('$CARROTS')) - 180) <= 2"
# the creaky remark waits inside the zone for the character to be fat
check "$T" "all(lines[f]['player']['fat'] for f in ($shown)('$CREAKY')) and ($shown)('$CREAKY')[0] >= 420"
check "$T" "all(7.5 < lines[f]['player']['x'] < 10.5 for f in ($shown)('$CREAKY'))"
# the oven remark (6 s) goes the moment the character walks out of its zone
check "$T" "len(($shown)('$OVEN')) < 150 and lines[($shown)('$OVEN')[-1] + 1]['player']['x'] > 18"
# the story: the character stands still with Right held, each line waits for its press
story="[f for p in $PAGES for f in ($shown)(p)]"
check "$T" "(lambda f: max(lines[i]['player']['x'] for i in f) - min(lines[i]['player']['x'] for i in f) < 0.3)($story)"
check "$T" "($shown)($PAGES[0])[-1] == 1200 and ($shown)($PAGES[1])[-1] == 1300"
check "$T" "abs(($shown)($PAGES[2])[-1] - 1460) <= 2"
check "$T" 'lines[-1]["player"]["x"] > lines[1470]["player"]["x"] + 2'
check "$T" 'not any(g for l in lines for g in l["log"] if g.startswith(("error", "exception")))'
echo "ok"
