#!/usr/bin/env bash
# The main menu, the world map and the recipe book drawn in a real window on a phone's and a
# tablet's screen, checked by the colours at the places where their pieces sit: the play button
# and the title's carrots, the parchment map with world 1's lock, and the book with a level's star
# and the silver medal of a recipe finished with 13 stars. Needs a display (scripts/test runs
# under Xvfb).
source "$(dirname "$0")/lib.sh"
if [ -z "${DISPLAY:-}" ]; then echo "no display: skipped"; exit 0; fi

# recipe 1 finished with 13 of its 15 stars
PROGRESS=(--set-pref secure:once=1 --set-pref secure:onceMenu=1
  --set-pref 'secure:Level.1="U111111FCN"' --set-pref 'secure:Level.2="U110111FCN"'
  --set-pref 'secure:Level.3="U111110FCN"' --set-pref 'secure:Level.4="U100101FCN"'
  --set-pref 'secure:Level.5="U111111FCN"')
for device in phone tablet; do
  "$GAME" --device $device --scene shots/MainMenuTitle --frames 30 --screenshot "$WORK/main-$device.png" \
    --data-dir "$WORK/main-$device" 2>/dev/null
  for screen in Map Recipe; do
    "$GAME" --debug --device $device --scene shots/MainMenu$screen --frames 30 \
      --screenshot "$WORK/$screen-$device.png" --data-dir "$WORK/$screen-$device" "${PROGRESS[@]}" 2>/dev/null
  done
done

python3 - "$WORK" "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from png import read_png
# places in canvas units from the screen's centre (the menu's canvas is 1280 x 720 units at a
# 16:9 screen and scales with the geometric mean of the screen's two ratios)
checks = {
    "main": {"play button": ((-120, -60), "#ff9800"), "title carrot": ((-250, 196), "#ff8a3d"),
             "music switch": ((-210, -250), "#ffd54f"), "sound switch": ((-60, -210), "#ffd54f")},
    "Map": {"parchment": ((0, -250), "#f8e7c0"), "world 1 lock": ((-25, 25), "#ffc107"),
            "world 0 meadow": ((-370, -60), "#9ccc65")},
    "Recipe": {"book cover": ((-515, 0), "#c62828"), "left page": ((-450, 150), "#fff6e0"),
               "level 1 star": ((205, 136), "#ffd54f"), "silver medal": ((-393, -147), "#b0bec5")},
}
def near(p, hexcolour, tol=14):
    rgb = [int(hexcolour[i:i + 2], 16) for i in (1, 3, 5)]
    return all(abs(a - b) <= tol for a, b in zip(p, rgb))
for device, size in (("phone", (1280, 720)), ("tablet", (1024, 768))):
    for screen, places in checks.items():
        w, h, px = read_png(f"{sys.argv[1]}/{screen}-{device}.png")
        assert (w, h) == size, (device, w, h)
        s = ((w / 1280) * (h / 720)) ** 0.5
        for name, ((x, y), colour) in places.items():
            p = px(int(w / 2 + x * s), int(h / 2 - y * s))
            assert near(p, colour), f"{device} {screen} {name}: {p} at {(x, y)}, expected {colour}"
PY
echo "ok"
