#!/usr/bin/env bash
# A walk right through the "test_switches" room, working every switch: the kitchen-timer button
# starts the first lift and the camera shows it while the character waits; the plate folds the
# drop boards down while the character stands on it; the tap starts the second lift half a second
# after it turns; the lever folds the second drop boards; the candle goes out; the stove knobs,
# pressed 1, 3, 2, all light again, and pressed 1, 2, 3 start the lift above them and darken the
# room; the light-bringing candle lifts the darkness. The button without a target is named once.
# Beyond, a beetle on its beat presses a button at every pass, starting and stopping a lift.
source "$(dirname "$0")/lib.sh"

# Space at a switch's foot works it instead of jumping. Right to the third knob (skipping the
# second), back left over the second and the first, then right again over the second and the third.
cat > "$WORK/script.txt" <<'SCRIPT'
10 key down Right
422 key press Space
504 key press Space
572 key press Space
613 key press Space
667 key press Space
680 key up Right
681 key down Left
724 key press Space
751 key press Space
760 key up Left
761 key down Right
797 key press Space
824 key press Space
892 key press Space
960 key up Right
1030 quit
SCRIPT
"$GAME" --headless --scene test_switches --script "$WORK/script.txt" --trace "$WORK/trace.jsonl" \
  --watch Button:GameButton.state --watch Plate:GameButtonToggle.state --watch Tap:Ventil.state \
  --watch Candle:Torch.state --watch LightCandle:Torch.state --watch Knobs:MultiButtonUse.pressedButtons \
  --watch DropBoards/boards:PomicneDaske.state --watch DropBoards2/boards:PomicneDaske.state \
  --watch BeetleButton:GameButton.state \
  2>"$WORK/err" || { cat "$WORK/err" >&2; fail "the run failed"; }

T="$WORK/trace.jsonl"
# a watched field or a lift's state on the line `l`, or on line $2 when given
on() { if [ $# -gt 0 ]; then echo "lines[$1]"; else echo l; fi; }
w() { echo "$(on ${2:+"$2"})['watch']['$1']"; }
state() { echo "[m for m in $(on ${2:+"$2"})['movers'] if m['name'] == '$1'][0]['state']"; }
first() { echo "next(i for i, l in enumerate(lines) if $1)"; }
[ "$(grep -c 'object "LoneButton": no target' "$WORK/err")" = 1 ] || fail "the button without a target is not named once"

# the timer button: pressed once, clicks, starts Lift1; the camera rests on the lift while the
# character stands still with Right held, then follows again
pressed=$(first "not $(w Button:GameButton.state)")
check "$T" "all($(w Button:GameButton.state) is False for l in lines[$pressed:])"
check "$T" "any(s['clip'] == 'sfx/button' for l in lines[$pressed - 2:$pressed + 2] for s in l['sounds'])"
check "$T" "all($(state Lift1) == 'stopped' for l in lines[:$pressed]) and $(state Lift1 "$pressed + 2") == 'running'"
check "$T" "any(abs(l['camera']['x'] - 9) < 0.05 for l in lines[$pressed:$pressed + 150])"
check "$T" "max(l['player']['x'] for l in lines[$pressed + 5:$pressed + 120]) - min(l['player']['x'] for l in lines[$pressed + 5:$pressed + 120]) < 0.01"
check "$T" "lines[$pressed + 250]['player']['x'] > 8 and abs(lines[$pressed + 250]['camera']['x'] - lines[$pressed + 250]['player']['x']) < 0.5"
# the plate: down only while the character is on it; the boards fold down and come back up
check "$T" "all($(w Plate:GameButtonToggle.state) == (11.9 < l['player']['x'] < 14.1) for l in lines if not 11.7 < l['player']['x'] < 14.3)"
check "$T" "any($(w Plate:GameButtonToggle.state) for l in lines)"
check "$T" "any($(w DropBoards/boards:PomicneDaske.state) == 1 and 12 < l['player']['x'] < 14.1 for l in lines)"
check "$T" "$(w DropBoards/boards:PomicneDaske.state 400) == 0"
# the tap: turned once at 422, Lift2 starts half a second later
check "$T" "$(w Tap:Ventil.state 421) is True"
check "$T" "all($(w Tap:Ventil.state) is False for l in lines[423:])"
check "$T" "all($(state Lift2) == 'stopped' for l in lines[:445]) and all($(state Lift2) == 'running' for l in lines[460:])"
# the lever folds the second drop boards; the candle goes out
check "$T" "all($(w DropBoards2/boards:PomicneDaske.state) == 0 for l in lines[:504]) and $(w DropBoards2/boards:PomicneDaske.state 540) == 1"
check "$T" "sum(1 for l in lines[500:510] for s in l['sounds'] if s['clip'] == 'sfx/lever') >= 1"
check "$T" "$(w Candle:Torch.state 571) == 0"
check "$T" "all($(w Candle:Torch.state) == 1 for l in lines[573:])"
# the knobs: 1 and 3 count, the wrong 2 empties the set; then 1, 2, 3 solve it for good
knobs="len($(w Knobs:MultiButtonUse.pressedButtons))"
check "$T" "[$knobs for l in (lines[620], lines[700], lines[730], lines[760], lines[810])] == [1, 2, 0, 1, 2]"
check "$T" "all($knobs == 3 for l in lines[826:])"
check "$T" "all($(state Lift3) == 'stopped' for l in lines[:824]) and all($(state Lift3) == 'running' for l in lines[826:])"
check "$T" "all(l['screen']['darkness'] == 0 for l in lines[:824])"
check "$T" "lines[880]['screen']['darkness'] == 1"
# the light-bringer: lit at 892, and the darkness fades away
check "$T" "$(w LightCandle:Torch.state 891) == 1"
check "$T" "all($(w LightCandle:Torch.state) == 0 for l in lines[893:])"
check "$T" "all(l['screen']['darkness'] == 0 for l in lines[960:])"
# the button without a target does nothing when walked over
check "$T" "any(46.5 < l['player']['x'] < 47.5 for l in lines)"
# the beetle presses its button at every pass, and the lift above it starts and stops in turn
beetle="[e for e in l['enemies'] if e['name'] == 'Beetle'][0]['x']"
flips="[i for i in range(1, len(lines)) if lines[i]['watch']['BeetleButton:GameButton.state'] != lines[i - 1]['watch']['BeetleButton:GameButton.state']]"
check "$T" "len($flips) >= 3"
check "$T" "all(abs([e for e in lines[i]['enemies'] if e['name'] == 'Beetle'][0]['x'] - 54.5) < 1 for i in $flips)"
check "$T" "all(($(state Lift4 "i + 3") == 'running') == (not $(w BeetleButton:GameButton.state "i + 3")) for i in $flips)"
check "$T" "all(l['player']['lives'] == 3 for l in lines)"
echo "ok"
