#!/usr/bin/env bash
# The headless runner's contract: exit statuses, the trace of every frame, scripts and watches.
source "$(dirname "$0")/lib.sh"

# bad arguments and bad script lines exit with 2 and name the line
status=0; "$GAME" --headless --no-such-option 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "bad option gave $status"
printf '0 key down Left\n1 jump\n' > "$WORK/bad.txt"
status=0; "$GAME" --headless --script "$WORK/bad.txt" 2>"$WORK/err" || status=$?
[ "$status" = 2 ] || fail "bad script gave $status"
grep -q 'script line 2: unknown command "jump"' "$WORK/err" || fail "message does not name the line"
# a method argument that does not convert used to be dropped and SetFat(false) called
printf '0 call Player PlayerCharacter.SetFat "yes"\n' > "$WORK/fat.txt"
status=0; "$GAME" --headless --level 2 --script "$WORK/fat.txt" --data-dir "$WORK/data" 2>"$WORK/err" || status=$?
[ "$status" = 2 ] || fail "an argument that does not convert gave $status"
grep -q 'script line 1: PlayerCharacter.SetFat: expected a boolean' "$WORK/err" || fail "message does not name the line"
status=0; "$GAME" --headless --watch nonsense 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "bad watch gave $status"
status=0; "$GAME" --headless --screen 12x 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "bad screen gave $status"
status=0; "$GAME" --headless --utc-now 2027-02-30T00:00:00Z 2>"$WORK/err" || status=$?
[ "$status" = 2 ] && grep -q "must be a time like 2027-01-01T00:00:00Z" "$WORK/err" || fail "bad --utc-now gave $status"
status=0; "$GAME" --headless --share-result maybe 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "bad --share-result gave $status"
for opt in --level --frames; do # a short message, not a range up to a number hundreds of digits long
  status=0; "$GAME" --headless "$opt" -1 2>"$WORK/err" || status=$?
  [ "$status" = 2 ] && [ "$(cat "$WORK/err")" = "brimble: $opt: must be 0 or more, got -1" ] || fail "$opt -1: $(cat "$WORK/err")"
done

# a normal run: one trace line per frame, the clock at 1/60 s a frame, the scene named
printf '0 set Main Camera Camera.orthographicSize 7\n5 quit\n' > "$WORK/ok.txt"
"$GAME" --headless --script "$WORK/ok.txt" --trace "$WORK/trace.jsonl" \
  --watch "Main Camera:Camera.orthographicSize" --data-dir "$WORK/data" 2>/dev/null
check "$WORK/trace.jsonl" 'len(lines) == 5'
check "$WORK/trace.jsonl" '[l["frame"] for l in lines] == [0, 1, 2, 3, 4]'
check "$WORK/trace.jsonl" 'abs(lines[4]["unscaledTime"] - 5/60) < 1e-4'
check "$WORK/trace.jsonl" 'all(l["scene"] == "MainMenu" and l["buildIndex"] == 0 for l in lines)'
check "$WORK/trace.jsonl" 'lines[0]["watch"]["Main Camera:Camera.orthographicSize"] == 7'
check "$WORK/trace.jsonl" 'all(set(["log", "analytics", "sounds", "timeScale"]) <= set(l) for l in lines)'

# --frames stops the run; the same run twice gives the same trace
"$GAME" --headless --frames 3 --trace "$WORK/a.jsonl" --data-dir "$WORK/data" 2>/dev/null
"$GAME" --headless --frames 3 --trace "$WORK/b.jsonl" --data-dir "$WORK/data" 2>/dev/null
check "$WORK/a.jsonl" 'len(lines) == 3'
cmp -s "$WORK/a.jsonl" "$WORK/b.jsonl" || fail "two runs differ"
# preferences written before start and dumped, decrypted, at exit
"$GAME" --headless --frames 1 --data-dir "$WORK/prefs" --set-pref 'secure:Level.5="U000111FCN"' \
  --set-pref 'Beans=2' --dump-prefs "$WORK/dump.json" 2>/dev/null
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if d.get("Level.5")=="U000111FCN" and d.get("Beans")==2 else 1)' \
  "$WORK/dump.json" || fail "dump does not hold the written values"
! grep -q U000111FCN "$WORK/prefs/prefs.sqlite" || fail "a secure value is readable in the store file"
status=0; "$GAME" --headless --frames 1 --data-dir "$WORK/prefs" --set-pref 'Beans=[1]' 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "bad --set-pref gave $status"
echo "ok"
