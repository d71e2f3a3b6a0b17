#include "AnimTestScene.h"

BRIMBLE_COMPONENT_NAMED(animtest::SpriteRenderer, "SpriteRenderer");
BRIMBLE_COMPONENT_NAMED(animtest::Hero, "Hero");
