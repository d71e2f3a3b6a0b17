#!/usr/bin/env bash
# The music player through the runner: a scene's PlayMusic starts its two tracks; switching music
# off silences them and keeps them, and world-speed changes leave their pitch alone until music is
# back on; loading a scene with the same music restarts it.
source "$(dirname "$0")/lib.sh"

mkdir -p "$WORK/assets/scenes"
for entry in "$PWD"/assets/*; do [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$WORK/assets/"; done
cat > "$WORK/assets/scenes/music_check.json" <<'EOF'
{"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Music", "components": [{"type": "PlayMusic", "fields": {"music": "music/level1", "effect": "music/slowmo"}}]}
]}
EOF
cat > "$WORK/script.txt" <<'EOF'
10 call MusicManager MusicManager.SetMusicEnabled false
12 call GlobalSettings GlobalSettings.SetSpeed 0.5
20 call MusicManager MusicManager.SetMusicEnabled true
25 call GlobalSettings GlobalSettings.SetSpeed 0.7
30 load music_check
40 quit
EOF
"$GAME" --headless --assets "$WORK/assets" --scene music_check --script "$WORK/script.txt" \
  --trace "$WORK/trace.jsonl" --data-dir "$WORK/data" 2>"$WORK/err" || { cat "$WORK/err" >&2; fail "run failed"; }
T="$WORK/trace.jsonl"

check "$T" 'lines[5]["music"] == {"music": "music/level1", "effect": "music/slowmo", "musicPlaying": True, "effectPlaying": True, "pitch": 1}'
check "$T" 'all(l["music"]["musicPlaying"] is False and l["music"]["effectPlaying"] is False and l["music"]["music"] == "music/level1" for l in lines[10:20])'
check "$T" 'all(l["music"]["pitch"] == 1 for l in lines[12:25]) and lines[26]["music"]["pitch"] == 0.7'
check "$T" 'lines[21]["music"]["musicPlaying"] and lines[21]["music"]["effectPlaying"]'
# the tracks start at the first frame, when switched back on, and again after the load
check "$T" '[l["frame"] for l in lines for s in l["sounds"] if s["clip"] == "music/level1"] in ([0, 20, 30], [0, 20, 31])'
check "$T" 'all(l["music"]["musicPlaying"] for l in lines[32:])'
echo "ok"
