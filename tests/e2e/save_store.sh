#!/usr/bin/env bash
# The save store through the runner: --set-pref refuses what it could not store as given and can
# name any key; a run whose store lives in memory says so and dumps what it held; two games never
# write beside each other in one data directory; a headless run without --data-dir leaves the
# player's own saves alone.
source "$(dirname "$0")/lib.sh"

# holds KEY: whether the store of data directory DIR holds KEY after a plain run
holds() {
  "$GAME" --headless --frames 1 --data-dir "$1" --dump-prefs "$WORK/held.json" 2>/dev/null
  python3 -c 'import json,sys; sys.exit(0 if sys.argv[2] in json.load(open(sys.argv[1])) else 1)' "$WORK/held.json" "$2"
}

mkdir -p "$WORK/broken"
for entry in "$PWD"/assets/*; do [ "$(basename "$entry")" = settings.json ] || ln -s "$entry" "$WORK/broken/"; done
echo '{"save": {"password": "ab"}}' > "$WORK/broken/settings.json"
mkdir -p "$WORK/memory/prefs.sqlite" # a folder where the store file should be: kept, never used

# Each refused --set-pref: status 2, a message naming the problem, and nothing stored, not even
# the good write before it.
while IFS='|' read -r name message args; do
  data="$WORK/refused-$name"
  case "$name" in memory) data="$WORK/memory" ;; esac
  status=0
  eval "\"\$GAME\" --headless --frames 1 --data-dir \"\$data\" --set-pref Beans=5 $args" 2>"$WORK/err" || status=$?
  [ "$status" = 2 ] || fail "$name: status $status"
  grep -qF -- "$message" "$WORK/err" || fail "$name: no \"$message\" in: $(cat "$WORK/err")"
  ! holds "$data" Beans || fail "$name: the write before the refused one was stored"
done <<'CASES'
int-range|outside -2147483648 to 2147483647|--set-pref Music=2147483648
past-64-bits|outside -2147483648 to 2147483647|--set-pref Music=18446744073709551615
secure-int-range|outside -2147483648 to 2147483647|--set-pref secure:Matches=99999999999
not-finite|too large for a float|--set-pref Speed=1e39
stray-prefix|the encrypted store's own|--set-pref '~secure:abc=1'
no-key|the key is empty|--set-pref =1
no-value|expected [secure:]KEY=JSON|--set-pref Music
broken-settings|the encrypted store cannot be opened|--assets "$WORK/broken" --set-pref secure:Matches=3
memory|nothing was stored|--set-pref Music=0
CASES

# the two-argument form names any key: the gold balance's ends in "="; the menu's first start
# adds its one match to the three stored
coin=$(python3 -c 'import json; print(json.load(open("assets/settings.json"))["save"]["coinKey"])')
"$GAME" --headless --frames 1 --data-dir "$WORK/gold" --set-pref "$coin" 500 --set-pref 'secure:Matches' 3 2>/dev/null
"$GAME" --headless --frames 1 --data-dir "$WORK/gold" --dump-prefs "$WORK/gold.json" 2>/dev/null
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if d[sys.argv[2]]==500 and d["Matches"]==4 else 1)' \
  "$WORK/gold.json" "$coin" || fail "the two-argument form did not store: $(cat "$WORK/gold.json")"

# a run whose store lives in memory tells the player and dumps what it held
mkdir -p "$WORK/assets/scenes"
for entry in "$PWD"/assets/*; do [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$WORK/assets/"; done
cat > "$WORK/assets/scenes/toggle_check.json" <<'SCENE'
{"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Toggle", "components": [{"type": "Toggler"}]}
]}
SCENE
printf '2 call Toggle Toggler.UpdateState false\n4 quit\n' > "$WORK/toggle.txt"
"$GAME" --headless --assets "$WORK/assets" --scene toggle_check --script "$WORK/toggle.txt" --data-dir "$WORK/memory" \
  --trace "$WORK/memory.jsonl" --dump-prefs "$WORK/memory.json" 2>/dev/null || fail "the memory-only run failed"
check "$WORK/memory.jsonl" 'any("notice to the player: Your progress cannot be saved" in str(l["log"]) for l in lines)'
python3 -c 'import json,sys; sys.exit(0 if json.load(open(sys.argv[1])).get("Music")==0 else 1)' "$WORK/memory.json" \
  || fail "the dump of a memory-only run lacks its write: $(cat "$WORK/memory.json")"
[ -d "$WORK/memory/prefs.sqlite" ] && [ -z "$(ls "$WORK/memory/prefs.sqlite")" ] || fail "the unusable store was touched"
# so does one whose data directory can't even be made
touch "$WORK/afile"
"$GAME" --headless --frames 1 --data-dir "$WORK/afile/data" 2>"$WORK/err" || fail "a run without a data directory failed"
grep -qF "notice to the player: Your progress cannot be saved" "$WORK/err" || fail "no notice: $(cat "$WORK/err")"

# games started together on a fresh data directory: each write is kept, none runs in memory
for n in 1 2 3 4 5; do
  for key in First Second; do
    "$GAME" --headless --frames 1 --data-dir "$WORK/together-$n" --set-pref "$key=$n" 2>"$WORK/err-$n-$key" &
  done
done
wait || fail "a game started together with another failed"
for n in 1 2 3 4 5; do
  ! grep -q "memory only" "$WORK/err-$n-First" "$WORK/err-$n-Second" || fail "together-$n: a store in memory"
  holds "$WORK/together-$n" First && holds "$WORK/together-$n" Second || fail "together-$n lost a write"
done

# while another program holds the data directory a window game leaves at once, and a headless
# run waits its turn
mkdir -p "$WORK/held"
flock -x "$WORK/held/brimble.lock" sleep 2 &
sleep 0.3
status=0; "$GAME" --frames 1 --data-dir "$WORK/held" 2>"$WORK/err" || status=$?
[ "$status" = 1 ] || fail "a window game beside another gave $status"
grep -qF "is in use by another Brimble" "$WORK/err" || fail "no message: $(cat "$WORK/err")"
"$GAME" --headless --frames 1 --data-dir "$WORK/held" --set-pref Waited=1 2>/dev/null || fail "the waiting run failed"
holds "$WORK/held" Waited || fail "the waiting run stored nothing"
wait

# without --data-dir a headless run keeps its store in a temporary folder of its own, removed at exit
mkdir -p "$WORK/home" "$WORK/tmp"
HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/data" TMPDIR="$WORK/tmp" \
  "$GAME" --headless --frames 1 --set-pref Music=0 --dump-prefs "$WORK/scratch.json" 2>/dev/null
python3 -c 'import json,sys; sys.exit(0 if json.load(open(sys.argv[1])).get("Music")==0 else 1)' "$WORK/scratch.json" \
  || fail "the scratch store lacks the write"
left=$(find "$WORK/home" "$WORK/tmp" -mindepth 1)
[ -z "$left" ] || fail "the run left files behind: $left"
echo "ok"
