#!/usr/bin/env bash
# The developer keys work only with --debug: F9 makes the character fat and Left Control puts on
# the black skin; in a normal run the same presses change nothing.
source "$(dirname "$0")/lib.sh"

cat > "$WORK/script.txt" <<'SCRIPT'
20 key press F9
30 key press LeftControl
60 quit
SCRIPT
for mode in debug normal; do
  flag=(); [ "$mode" = debug ] && flag=(--debug)
  "$GAME" --headless "${flag[@]}" --scene test_pickups --script "$WORK/script.txt" \
    --trace "$WORK/$mode.jsonl" --data-dir "$WORK/data-$mode" 2>"$WORK/err" || { cat "$WORK/err" >&2; fail "the $mode run failed"; }
done
check "$WORK/debug.jsonl" 'lines[-1]["player"]["fat"] and lines[-1]["player"]["skin"] == "CharacterOverrideAnimatorBlack"'
check "$WORK/normal.jsonl" 'not lines[-1]["player"]["fat"] and lines[-1]["player"]["skin"] == "CharacterOverrideAnimatorWhite"'
echo "ok"
