#!/usr/bin/env bash
# The results screen drawn in a real window after a finish of Level01 with every carrot and
# ingredient saved from earlier plays: three gold stars, three red hearts, the three buttons with
# the next level open, the card on a dimmed level. Needs a display (scripts/test runs under Xvfb).
source "$(dirname "$0")/lib.sh"
if [ -z "${DISPLAY:-}" ]; then echo "no display: skipped"; exit 0; fi

# Level01 as it ships, but the character starts past its exit: the level ends on the first frames
ASSETS="$WORK/assets"
cp -r assets "$ASSETS"
python3 "$(dirname "$0")/endlevel_start.py" "$ASSETS/scenes/Level01.json" 5.5
"$GAME" --level 1 --assets "$ASSETS" --frames 260 --screenshot "$WORK/results.png" --data-dir "$WORK/data" \
  --set-pref 'secure:Carrots_1="11111111111111"' --set-pref 'secure:Level.1="U111000NCN"' 2>/dev/null
python3 - "$WORK/results.png" "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from png import read_png
w, h, px = read_png(sys.argv[1])
assert (w, h) == (1280, 720), (w, h)
def near(p, rgb, tol=14):
    return all(abs(a - b) <= tol for a, b in zip(p, rgb))
gold, red = (0xff, 0xd2, 0x3f), (0xef, 0x4f, 0x5f)
checks = {
    "first star": ((450, 260), gold), "second star": ((640, 250), gold), "third star": ((830, 260), gold),
    "first heart": ((750, 385), red), "third heart": ((930, 385), red),
    "map button": ((355, 600), (0x6c, 0xb8, 0xe8)),
    "replay button": ((590, 600), (0xff, 0xb3, 0x47)),
    "next button, open and pressable": ((815, 600), (0x8f, 0xd1, 0x6a)),
    "the card": ((600, 560), (0xff, 0xf6, 0xe0)),
    "the level dimmed behind it": ((100, 300), (0x55, 0x6d, 0x89)),
}
for name, (xy, rgb) in checks.items():
    assert near(px(*xy), rgb), f"{name}: {px(*xy)} at {xy}, expected {rgb}"
# the counters are written in dark brown on the card: 14 carrots, 3 ingredients, 100 gold
for name, box in {"carrots": (385, 350, 470, 410), "ingredients": (385, 445, 430, 505), "gold": (785, 445, 900, 505)}.items():
    dark = sum(1 for x in range(box[0], box[2]) for y in range(box[1], box[3]) if sum(px(x, y)) < 250)
    assert dark > 300, f"{name} count: only {dark} dark pixels"
title = sum(1 for x in range(440, 840) for y in range(40, 90) if min(px(x, y)) > 215)
assert title > 800, f"title text: only {title} light pixels"
PY
echo "ok"
