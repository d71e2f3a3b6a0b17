# Moves Level01's start and character to OFFSET units right of its exit flag, in the scene file
# given (a copy of the game's assets): the end-of-level tests start by the flag instead of playing
# the whole level. Usage: endlevel_start.py SCENE OFFSET
import json
import sys

path, offset = sys.argv[1], float(sys.argv[2])
scene = json.load(open(path))
exit_x = next(o for o in scene["objects"] if o.get("template") == "EndGame")["position"][0]
for o in scene["objects"]:
    if o.get("name") == "StartGame" or o.get("template") == "Player":
        o["position"] = [exit_x + offset, 0]
json.dump(scene, open(path, "w"))
