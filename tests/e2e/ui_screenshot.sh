#!/usr/bin/env bash
# The UI sample drawn in a real window: background, widgets in their colours and places, the
# radial fill's missing quarter, and text. Needs a display (scripts/test runs under Xvfb).
source "$(dirname "$0")/lib.sh"
if [ -z "${DISPLAY:-}" ]; then echo "no display: skipped"; exit 0; fi
"$GAME" --scene ui_sample --frames 5 --screenshot "$WORK/ui.png" --data-dir "$WORK/data" 2>/dev/null
python3 - "$WORK/ui.png" "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from png import read_png
w, h, px = read_png(sys.argv[1])
assert (w, h) == (1280, 720), (w, h)
def near(p, rgb, tol=12):
    return all(abs(a - b) <= tol for a, b in zip(p, rgb))
checks = {
    "background": ((640, 400), (0x2b, 0x3a, 0x55)),
    "button": ((110, 250), (0xff, 0xb3, 0x47)),
    "toggle check": ((140, 430), (0x4c, 0xaf, 0x50)),
    "toggle box": ((104, 394), (0xff, 0xff, 0xff)),
    "radial fill": ((1150, 450), (0xe9, 0x1e, 0x63)),
    "radial gap": ((1000, 440), (0x2b, 0x3a, 0x55)),
}
for name, (xy, rgb) in checks.items():
    assert near(px(*xy), rgb), f"{name}: {px(*xy)} at {xy}, expected {rgb}"
title = sum(1 for x in range(540, 740) for y in range(40, 100) if px(x, y)[0] > 200)
assert title > 300, f"title text: only {title} white pixels"
PY
echo "ok"
