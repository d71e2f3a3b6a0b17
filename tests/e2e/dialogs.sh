#!/usr/bin/env bash
# The dialogs answer the runner's clicks: the test room asks on its first frame; Cancel and then
# OK reach the asker once each; an information dialog ignores a press where Cancel would be and
# closes on OK; the dialog canvas takes touches only while a dialog is shown, and the world's
# clock runs on behind it.
source "$(dirname "$0")/lib.sh"
# 1280x720 at a canvas scale of 1: the confirmation's OK and Cancel and the single OK of the others
OK="480 182"; CANCEL="800 182"; SINGLE_OK="640 182"
cat > "$WORK/script.txt" <<S
5 click $CANCEL
8 call Shop DialogAsker.Ask
10 click $OK
12 call inst:DialogManager DialogManager.ShowInfo "Three carrots to go!"
14 click $CANCEL
16 click $SINGLE_OK
18 click $OK
20 quit
S
"$GAME" --headless --scene test_dialogs --script "$WORK/script.txt" --trace "$WORK/trace.jsonl" \
  --data-dir "$WORK/data" --watch "Shop:DialogAsker.ok" --watch "Shop:DialogAsker.cancel" \
  --watch "Shop:DialogAsker.answers" --watch "inst:DialogManager:CanvasGroup.blocksRaycasts" \
  --watch "inst:DialogManager:DialogManager.ok" 2>/dev/null || fail "the run failed"
W='lambda n, f: lines[n]["watch"][{"ok": "Shop:DialogAsker.ok", "cancel": "Shop:DialogAsker.cancel", "answers": "Shop:DialogAsker.answers", "touches": "inst:DialogManager:CanvasGroup.blocksRaycasts", "pressed": "inst:DialogManager:DialogManager.ok"}[f]]'
# asked on the first frame: open, taking touches, nothing answered yet
check "$WORK/trace.jsonl" "($W)(1, 'touches') and ($W)(1, 'answers') == 0 and not ($W)(1, 'ok')"
# Cancel: the asker hears Cancel once and the canvas lets touches through again
check "$WORK/trace.jsonl" "($W)(5, 'cancel') and not ($W)(5, 'ok') and ($W)(5, 'answers') == 1 and not ($W)(5, 'touches')"
check "$WORK/trace.jsonl" "'DialogAsker \"Shop\": Cancel' in lines[5]['log']"
# asked again: opening clears both answers; OK answers once
check "$WORK/trace.jsonl" "($W)(8, 'touches') and not ($W)(8, 'cancel') and not ($W)(8, 'ok')"
check "$WORK/trace.jsonl" "($W)(10, 'ok') and not ($W)(10, 'cancel') and ($W)(10, 'answers') == 2 and not ($W)(10, 'touches')"
# the information dialog: a press where Cancel would be does nothing, OK closes it
check "$WORK/trace.jsonl" "($W)(12, 'touches') and ($W)(14, 'touches') and not ($W)(14, 'pressed')"
check "$WORK/trace.jsonl" "not ($W)(16, 'touches')"
# parked: a click where OK was opens nothing, and no answer came twice
check "$WORK/trace.jsonl" "not ($W)(18, 'touches') and all(($W)(n, 'answers') == 2 for n in range(10, 20))"
# no dialog stops the world: the time scale stays 1 and the game clock runs on
check "$WORK/trace.jsonl" "all(l['timeScale'] == 1 for l in lines) and lines[9]['time'] > lines[2]['time'] + 0.1"
echo "ok"
