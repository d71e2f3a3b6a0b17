#!/usr/bin/env python3
"""Writes the hero's skins from its frames: assets/sprites/player/<frame>.svg, recoloured, into
assets/sprites/player/<skin>/<frame>.svg (with the frame's pivot file). Run it again after
changing a frame of the hero; the skins' clips refer to these files."""
import pathlib, re, shutil

PLAYER = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sprites" / "player"
FUR, BELLY = "#4fc3f7", "#b3e5fc"
SKINS = {
    "white": {FUR: "#f4f1ee", BELLY: "#ffffff"},
    "red": {FUR: "#ef5350", BELLY: "#ffcdd2"},
    "black": {FUR: "#47435a", BELLY: "#8c88a3"},
}

def main():
    frames = [p for p in sorted(PLAYER.glob("*.svg")) if FUR in p.read_text()]
    for skin, colours in SKINS.items():
        out = PLAYER / skin
        out.mkdir(exist_ok=True)
        for frame in frames:
            text = frame.read_text()
            text = re.sub("|".join(map(re.escape, colours)), lambda m: colours[m.group(0)], text)
            text = text.replace("bright blue", skin, 1)
            (out / frame.name).write_text(text)
            sidecar = frame.with_suffix(".json")
            if sidecar.exists():
                shutil.copyfile(sidecar, out / sidecar.name)
        print(f"{skin}: {len(frames)} frames")

if __name__ == "__main__":
    main()
