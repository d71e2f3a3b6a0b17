#!/usr/bin/env bash
# Widgets answer the runner's clicks: a toggle flips, a slider takes the pointer's place, and a
# button calls a method by name with its argument through the field lists.
source "$(dirname "$0")/lib.sh"
cat > "$WORK/script.txt" <<'S'
2 click 140 290
4 click 200 120
6 click 220 440
8 touch 3 began 140 290
9 touch 3 ended 140 290
11 quit
S
"$GAME" --headless --scene ui_sample --script "$WORK/script.txt" --trace "$WORK/trace.jsonl" \
  --data-dir "$WORK/data" --watch "Canvas/Toggle:Toggle.isOn" --watch "Canvas/Slider:Slider.value" 2>/dev/null
check "$WORK/trace.jsonl" 'lines[1]["watch"]["Canvas/Toggle:Toggle.isOn"] == True'
check "$WORK/trace.jsonl" 'lines[2]["watch"]["Canvas/Toggle:Toggle.isOn"] == False'
check "$WORK/trace.jsonl" 'abs(lines[4]["watch"]["Canvas/Slider:Slider.value"] - 0.25) < 1e-4'
check "$WORK/trace.jsonl" 'abs(lines[6]["watch"]["Canvas/Slider:Slider.value"] - 0.75) < 1e-4'
# a finger on the screen reaches the widgets through the input module, like the mouse
check "$WORK/trace.jsonl" 'lines[8]["watch"]["Canvas/Toggle:Toggle.isOn"] == False'
check "$WORK/trace.jsonl" 'lines[9]["watch"]["Canvas/Toggle:Toggle.isOn"] == True'
# the mouse alone (finger 0), with no runner click before it, as in a window run
cat > "$WORK/mouse.txt" <<'S'
2 touch 0 began 140 290
3 touch 0 ended 140 290
5 quit
S
"$GAME" --headless --scene ui_sample --script "$WORK/mouse.txt" --trace "$WORK/mouse.jsonl" \
  --data-dir "$WORK/data" --watch "Canvas/Toggle:Toggle.isOn" 2>/dev/null
check "$WORK/mouse.jsonl" 'lines[3]["watch"]["Canvas/Toggle:Toggle.isOn"] == False'
echo "ok"
