#!/usr/bin/env bash
# Cut-scene 1 left alone: asked for level 1 by a fresh player, the scene flow plays it first; its
# four frames play in order, five seconds each, and the last one loads level 1. The cut-scene is
# marked as played, so the next request for level 1 goes straight there.
source "$(dirname "$0")/lib.sh"

cat > "$WORK/script.txt" <<'SCRIPT'
5 call inst:BrimbleSceneManager BrimbleSceneManager.LoadLevel 1
1300 call inst:BrimbleSceneManager BrimbleSceneManager.LoadLevel 1
1360 quit
SCRIPT
"$GAME" --headless --level 2 --script "$WORK/script.txt" --trace "$WORK/trace.jsonl" --data-dir "$WORK/data" \
  --dump-prefs "$WORK/prefs.json" 2>"$WORK/err" || { cat "$WORK/err" >&2; fail "the run failed"; }
T="$WORK/trace.jsonl"

runs='lambda s: [x for i, x in enumerate(s) if i == 0 or s[i - 1] != x]'
check "$T" "($runs)([l['scene'] for l in lines]) == ['Level02', 'CutScene_1', 'Level01']"
check "$T" '[x for l in lines for x in l["log"] if x.startswith("loading ")] == ["loading scene:CutScene_1", "loading level:1", "loading level:1"]'
# the frames, in order, about five seconds each, with no press
check "$T" "($runs)([l['cutScene']['frame'] for l in lines if l['scene'] == 'CutScene_1']) in ([0, 1, 2, 3], [0, 1, 2, 3, None])"
check "$T" "all(abs(sum(1 for l in lines if l['cutScene'] and l['cutScene']['frame'] == k) - 300) <= 3 for k in range(4))"
# the second frame's gust and flying book are heard while it shows, through the sound player
check "$T" "[(s['clip'], l['cutScene']['frame']) for l in lines for s in l['sounds'] if s['clip'].startswith('sfx/')][:2] == [('sfx/bulletTime', 1), ('sfx/teleport', 1)]"
python3 - "$WORK/prefs.json" <<'PY' || fail "cut-scene 1 is not marked as played"
import json, sys
assert json.load(open(sys.argv[1]))["AnimationPlayed"][1] == "1"
PY
check "$T" 'not any(g for l in lines for g in l["log"] if g.startswith(("error", "exception")))'
echo "ok"
