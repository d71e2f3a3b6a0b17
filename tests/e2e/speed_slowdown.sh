#!/usr/bin/env bash
# Slow motion through the runner: a 5-second slow-down started by a script call eases the world
# speed from 1 to 0.33 over 0.5 s, holds it, and eases back; the bloom follows it and the music's
# pitch with it; the world clock runs at world speed.
source "$(dirname "$0")/lib.sh"

# the game's assets, with one small scene of this test's own
mkdir -p "$WORK/assets/scenes"
for entry in "$PWD"/assets/*; do [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$WORK/assets/"; done
for scene in "$PWD"/assets/scenes/*; do ln -s "$scene" "$WORK/assets/scenes/"; done
cat > "$WORK/assets/scenes/speed_check.json" <<'EOF'
{"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera"}, {"type": "BloomEffect", "enabled": false}]},
  {"template": "GlobalSettings"},
  {"name": "Hero", "tag": "Player", "position": [1, 0]},
  {"name": "Music", "components": [{"type": "PlayMusic", "fields": {"music": "music/level1", "effect": "music/slowmo"}}]}
]}
EOF
printf '10 call GlobalSettings GlobalSettings.SlowDown 5\n11 call GlobalSettings GlobalSettings.SlowDown 5\n420 quit\n' > "$WORK/script.txt"
"$GAME" --headless --assets "$WORK/assets" --scene speed_check --script "$WORK/script.txt" \
  --trace "$WORK/trace.jsonl" --data-dir "$WORK/data" 2>"$WORK/err" || { cat "$WORK/err" >&2; fail "run failed"; }
T="$WORK/trace.jsonl"

# before: normal speed, no glow, the music playing at pitch 1
check "$T" 'all(l["worldSpeed"] == 1 and l["bloom"]["enabled"] is False for l in lines[:10])'
check "$T" 'lines[5]["music"] == {"music": "music/level1", "effect": "music/slowmo", "musicPlaying": True, "effectPlaying": True, "pitch": 1}'
# the slow-down sound plays once (the hero is near the camera), at full pitch; the second call is refused
check "$T" '[(s["clip"], s["object"], s["pitch"]) for l in lines for s in l["sounds"] if s["clip"] == "sfx/bulletTime"] == [("sfx/bulletTime", "SoundManager", 1)]'
# the ease down: 30 frames from the call, falling every frame, the threshold half the speed
check "$T" 'all(lines[f]["worldSpeed"] < lines[f-1]["worldSpeed"] for f in range(10, 40))'
check "$T" 'lines[39]["worldSpeed"] == 0.33 and lines[38]["worldSpeed"] > 0.33'
check "$T" 'all(abs(l["bloom"]["threshold"] - l["worldSpeed"] * 0.5) < 1e-6 and l["bloom"]["enabled"] for l in lines[10:369])'
# the hold: 5 s at 0.33, the music lowered with it, the world clock at a third of game time
check "$T" 'all(l["worldSpeed"] == 0.33 and abs(l["music"]["pitch"] - 0.33) < 1e-6 for l in lines[39:340])'
check "$T" 'abs((lines[160]["worldClock"] - lines[100]["worldClock"]) - 0.33) < 0.01'
check "$T" 'abs((lines[100]["worldClock"] - lines[40]["worldClock"]) - (lines[100]["time"] - lines[40]["time"]) * 0.33) < 0.01'
# the ease back: rising to 1 in about 0.5 s, then the glow goes off
check "$T" 'lines[339]["worldSpeed"] == 0.33 and all(lines[f]["worldSpeed"] > lines[f-1]["worldSpeed"] for f in range(340, 369))'
check "$T" 'all(l["worldSpeed"] == 1 and l["bloom"] == {"enabled": False, "threshold": 0.5} and l["music"]["pitch"] == 1 for l in lines[372:])'
check "$T" 'abs((lines[419]["worldClock"] - lines[380]["worldClock"]) - (lines[419]["time"] - lines[380]["time"])) < 0.03'
echo "ok"
