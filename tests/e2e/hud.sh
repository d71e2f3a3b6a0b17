#!/usr/bin/env bash
# The HUD in Level01. Headless: the trace's hud block follows the hearts, the counters and the screen
# switcher. In a window (skipped without a display): the phone and the tablet layouts drawn with
# every widget where the layout puts it, its text drawn and nothing cut off at the screen's edges;
# a desktop window keeps the touch buttons off until a finger is seen.
source "$(dirname "$0")/lib.sh"

cat >"$WORK/hud.script" <<'S'
10 set tag:Player PlayerCharacter.lives 2
20 call inst:UIManager UIManager.ShowInventory
30 call inst:UIManager UIManager.ShowGameUI
S
"$GAME" --headless --scene Level01 --frames 40 --script "$WORK/hud.script" --trace "$WORK/trace.jsonl" >/dev/null 2>&1
H='lambda n: lines[n]["hud"]'
check "$WORK/trace.jsonl" "($H)(5) == {'lives': 3, 'carrots': '0/14', 'coins': '0', 'shown': True, 'screen': 'hud'}"
check "$WORK/trace.jsonl" "($H)(12)['lives'] == 2"
check "$WORK/trace.jsonl" "not ($H)(25)['shown'] and ($H)(25)['screen'] == 'inventory'"
check "$WORK/trace.jsonl" "($H)(35)['shown'] and ($H)(35)['screen'] == 'hud' and ($H)(35)['lives'] == 2"
# the menu: the switcher, made by name, keeps the HUD off
echo '1 call inst:UIManager UIManager.ShowGameUI' >"$WORK/menu.script"
"$GAME" --headless --scene MainMenu --frames 5 --script "$WORK/menu.script" --trace "$WORK/menu.jsonl" >/dev/null 2>&1
check "$WORK/menu.jsonl" "lines[-1]['hud']['shown'] is False and lines[-1]['hud']['screen'] == 'none'"

if [ -z "${DISPLAY:-}" ]; then echo "no display: window part skipped"; exit 0; fi
for device in phone tablet desktop; do
  args=(--device "$device")
  [ "$device" = desktop ] && args=()
  "$GAME" --scene Level01 "${args[@]}" --frames 40 --screenshot "$WORK/$device.png" --data-dir "$WORK/data" \
    >/dev/null 2>&1 || fail "no screenshot on the $device"
done
python3 - "$WORK" "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from png import read_png

def near(p, rgb, tol):
    return all(abs(a - b) <= tol for a, b in zip(p, rgb))

def blob(px, box, rgb, tol=26):
    """The pixels near rgb inside box (x0, y0, x1, y1; y from the top): count and bounding box."""
    x0, y0, x1, y1 = box
    n, bx0, by0, bx1, by1 = 0, 10**9, 10**9, -1, -1
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            if near(px(x, y), rgb, tol):
                n += 1
                bx0, by0, bx1, by1 = min(bx0, x), min(by0, y), max(bx1, x), max(by1, y)
    return n, (bx0, by0, bx1, by1)

HEART, CARROT_TEXT, COIN, PAUSE = (0xff, 0x4f, 0x6d), (0x5a, 0x32, 0x14), (0xff, 0xc1, 0x07), (0x7a, 0x4f, 0xb0)
ARROW, JUMP, CREAM = (0xff, 0x9f, 0x43), (0x7b, 0xc9, 0x50), (0xff, 0xf6, 0xe0)
# per device: the screen's size, then (widget, box it must lie in, colour, least pixels of it)
layouts = {
    "phone": ((1280, 720), [
        ("hearts", (0, 0, 300, 110), HEART, 600),
        ("carrot count text", (330, 20, 470, 90), CARROT_TEXT, 60),
        ("gold coin", (930, 0, 1020, 100), COIN, 80),
        ("pause button", (1170, 0, 1280, 110), PAUSE, 60),
        ("left button", (0, 520, 180, 720), ARROW, 100),
        ("right button", (180, 520, 360, 720), ARROW, 110),
        ("jump button", (1060, 560, 1280, 720), JUMP, 320),
        ("item button", (1090, 370, 1250, 520), CREAM, 1000),
    ]),
    "tablet": ((1024, 768), [
        ("hearts", (0, 0, 260, 100), HEART, 500),
        ("carrot count text", (290, 20, 430, 90), CARROT_TEXT, 45),
        ("gold coin", (700, 0, 800, 100), COIN, 65),
        ("pause button", (920, 0, 1024, 100), PAUSE, 45),
        ("left button", (0, 600, 170, 768), ARROW, 55),
        ("right button", (170, 600, 330, 768), ARROW, 70),
        ("jump button", (830, 600, 1024, 768), JUMP, 190),
        ("item button", (840, 440, 1000, 590), CREAM, 900),
    ]),
}
for device, ((w, h), widgets) in layouts.items():
    width, height, px = read_png(f"{sys.argv[1]}/{device}.png")
    assert (width, height) == (w, h), (device, width, height)
    for name, box, rgb, least in widgets:
        n, (x0, y0, x1, y1) = blob(px, box, rgb)
        assert n >= least, f"{device} {name}: {n} pixels of {rgb} in {box}, expected {least} or more"
        # not cut off: the widget's colour stops short of the screen's edges
        assert x0 > 2 and y0 > 2 and x1 < w - 3 and y1 < h - 3, f"{device} {name} touches the edge: {(x0, y0, x1, y1)}"
# a desktop window takes the tablet layout of its density, without touch buttons until a finger
width, height, px = read_png(f"{sys.argv[1]}/desktop.png")
for name, box in (("left button", (0, 600, 170, 720)), ("jump button", (1060, 580, 1280, 720))):
    n, _ = blob(px, box, ARROW if name == "left button" else JUMP, 12)
    assert n < 40, f"desktop {name}: drawn before any finger was seen ({n} pixels)"
n, _ = blob(px, (0, 0, 300, 110), HEART)
assert n >= 300, "desktop: no hearts"
PY
echo "ok"
