#!/usr/bin/env bash
# The gold shop drawn in a real window with its question open: the confirmation's card, OK and
# Cancel and the question's text over the shaded shop, whose green buy buttons show through.
# Needs a display (scripts/test runs under Xvfb).
source "$(dirname "$0")/lib.sh"
if [ -z "${DISPLAY:-}" ]; then echo "no display: skipped"; exit 0; fi
coin=$(python3 -c 'import json; print(json.load(open("assets/settings.json"))["save"]["coinKey"])')
"$GAME" --scene test_shop_question --frames 30 --device phone --screenshot "$WORK/shop.png" \
  --data-dir "$WORK/data" --set-pref "$coin" 2450 2>/dev/null || fail "the window run failed"
python3 - "$WORK/shop.png" "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from png import read_png
w, h, px = read_png(sys.argv[1])
assert (w, h) == (1280, 720), (w, h)
def near(p, rgb, tol=14):
    return all(abs(a - b) <= tol for a, b in zip(p, rgb))
checks = {
    "the question's card": ((640, 290), (0xff, 0xf6, 0xe0)),
    "OK": ((400, 550), (0x8f, 0xd1, 0x6a)),
    "Cancel": ((880, 550), (0xf4, 0x7c, 0x6a)),
    "the question badge": ((610, 100), (0xff, 0xd5, 0x4f)),
    "a buy button under the shade": ((1080, 480), (0x55, 0x6d, 0x4e)),
}
for name, (xy, rgb) in checks.items():
    assert near(px(*xy), rgb), f"{name}: {px(*xy)} at {xy}, expected {rgb}"
text = sum(1 for x in range(320, 950) for y in range(330, 405) if sum(px(x, y)[:3]) < 300)
assert text > 2000, f"the question's text: only {text} dark pixels"
PY
echo "ok"
