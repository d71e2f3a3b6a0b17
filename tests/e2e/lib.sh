# Shared helpers of the end-to-end tests: each test script gets the game's path as $1.
set -euo pipefail
GAME="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Runs a Python check over a trace file: check TRACE 'python expression over lines (a list of dicts)'
check() {
  python3 - "$1" "$2" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
ok = eval(sys.argv[2], {"lines": lines})
if not ok:
    print("check failed:", sys.argv[2], file=sys.stderr)
    sys.exit(1)
PY
}
