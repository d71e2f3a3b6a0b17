#!/usr/bin/env bash
# Skipping cut-scene 1: Escape, the gamepad's B or a press held for a second leaves it at once for
# level 1 through the scene flow, and the cut-scene still counts as played: asked for level 1
# again, the scene flow goes straight there. A short press skips nothing.
source "$(dirname "$0")/lib.sh"

# Plays a fresh run from level 2 with the skip input given, and checks where the cut-scene ended.
# skip NAME "FRAME COMMAND…" [more lines] ; the cut-scene starts showing at about frame 8
skip() {
  local name="$1"; shift
  { echo "5 call inst:BrimbleSceneManager BrimbleSceneManager.LoadLevel 1"; printf '%s\n' "$@";
    echo "500 call inst:BrimbleSceneManager BrimbleSceneManager.LoadLevel 1"; echo "560 quit"; } > "$WORK/$name.txt"
  "$GAME" --headless --level 2 --script "$WORK/$name.txt" --trace "$WORK/$name.jsonl" --data-dir "$WORK/$name" \
    --dump-prefs "$WORK/$name-prefs.json" 2>"$WORK/err" || { cat "$WORK/err" >&2; fail "$name: the run failed"; }
  python3 - "$WORK/$name-prefs.json" <<'PY' || fail "$name: cut-scene 1 is not marked as played"
import json, sys
assert json.load(open(sys.argv[1]))["AnimationPlayed"][1] == "1"
PY
}
runs='lambda s: [x for i, x in enumerate(s) if i == 0 or s[i - 1] != x]'
left='lambda: max(l["frame"] for l in lines if l["scene"] == "CutScene_1")'

skip escape "120 key press Escape"
T="$WORK/escape.jsonl"
check "$T" "($runs)([l['scene'] for l in lines]) == ['Level02', 'CutScene_1', 'Level01']"
check "$T" '[x for l in lines for x in l["log"] if x.startswith("loading ")] == ["loading scene:CutScene_1", "loading level:1", "loading level:1"]'
check "$T" "120 <= ($left)() <= 126"
check "$T" 'lines[119]["cutScene"]["frame"] == 0'
check "$T" 'not any(g for l in lines for g in l["log"] if g.startswith(("error", "exception")))'

skip padB "150 button press Cancel"
check "$WORK/padB.jsonl" "150 <= ($left)() <= 156"

# a finger held for a second skips; one lifted after half a second does not
skip hold "100 touch 1 began 640 360" "130 touch 1 ended 640 360" "200 touch 2 began 640 360" "300 touch 2 ended 640 360"
check "$WORK/hold.jsonl" "260 <= ($left)() <= 266"
check "$WORK/hold.jsonl" "($runs)([l['scene'] for l in lines]) == ['Level02', 'CutScene_1', 'Level01']"
echo "ok"
