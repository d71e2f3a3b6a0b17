#!/usr/bin/env bash
# The speech balloon drawn in a real window: a remark far longer than one line, said where the
# character starts, wraps into lines inside the balloon and never runs out of it. Needs a display
# (scripts/test runs under Xvfb).
source "$(dirname "$0")/lib.sh"
if [ -z "${DISPLAY:-}" ]; then echo "no display: skipped"; exit 0; fi

# test_story with its lingering remark moved under the start and given a long line
ASSETS="$WORK/assets"
cp -r assets "$ASSETS"
python3 - "$ASSETS/scenes/test_story.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
for o in scene["objects"]:
    if o.get("name") == "OvenZone":
        o["position"] = [0, 0]
        o["overrides"]["."]["fields"]["TextStay"]["myKey"] = "Cut1Frame4"
json.dump(scene, open(sys.argv[1], "w"))
PY
"$GAME" --assets "$ASSETS" --scene test_story --device phone --frames 30 --screenshot "$WORK/balloon.png" \
  --data-dir "$WORK/data" 2>/dev/null
python3 - "$WORK/balloon.png" "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from png import read_png
w, h, px = read_png(sys.argv[1])
cream = lambda p: p[0] > 245 and p[1] > 240 and 225 < p[2] < 250  # the balloon's paper, #fffaf0
dark = lambda p: sum(p[:3]) < 240                                    # the ink of the text and outline
# the middle of the screen, below the HUD: its counters along the top are cream too
paper = [(x, y) for y in range(h // 4, h * 2 // 3, 2) for x in range(w // 4, w * 3 // 4, 2) if cream(px(x, y))]
assert len(paper) > 2000, f"no balloon on screen ({len(paper)} paper pixels)"
left, right = min(x for x, _ in paper), max(x for x, _ in paper)
top, bottom = min(y for _, y in paper), max(y for _, y in paper)
# the balloon's body: the rows where the paper spans most of its width (the tail's rows do not)
body = [y for y in range(top, bottom + 1)
        if sum(1 for x in range(left, right + 1, 2) if cream(px(x, y))) > 0.3 * (right - left)]
# the text inside: dark rows within the body, more than one line of them
inked = [y for y in body if any(dark(px(x, y)) for x in range(left + 12, right - 12))]
assert inked and inked[-1] - inked[0] > 40, f"the text takes {inked[-1] - inked[0] if inked else 0} px: one line"
# beside the balloon (within 200 px, clear of the HUD's buttons), at the text's height, nothing
# dark: the text never ran out of it
outside = [(x, y) for y in inked for x in list(range(max(0, left - 200), left - 8)) + list(range(right + 8, min(w, right + 200)))
           if dark(px(x, y))]
assert not outside, f"{len(outside)} dark pixels beside the balloon, e.g. {outside[:3]}"
PY
echo "ok"
