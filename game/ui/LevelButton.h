#pragma once
// LevelButton: one level of the level chooser, with its lock and the stars earned there. A level
// not in the build stays locked and keeps the number it showed; pressing an open one loads it
// through the scene flow (which plays a cut-scene first where one is due).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Text;
} // namespace engine

namespace game {

class LevelButton : public engine::Behaviour {
public:
    engine::Ref<engine::Object> unlockedPanel; // shown while the level is open
    engine::Ref<engine::Object> locked;        // the lock picture
    engine::Ref<engine::Object> star1, star2, star3;
    engine::Ref<engine::Text> text; // the level number
    int levelNum = -1;              // the level this button loads; -1 for none

    void Init(int _levelNum);
    void loadLevel(); // bound to the button

    bool interactable() const;
    static void Describe(engine::Fields<LevelButton>& f);

private:
    void SetOpen(bool open);
};

} // namespace game
