#pragma once
// WorldButton: one world on the world map, with its lock. World 0 is always open; world w >= 1
// opens once its first level (10w + 6) is in the build and unlocked. The lock is decided when the
// button starts. Pressing a locked world explains the lock in the information dialog.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class WorldButton : public engine::Behaviour {
public:
    int world = 0;
    engine::Ref<engine::Object> lockObject; // the lock picture, shown until the world opens
    engine::Ref<engine::Object> textObject; // the world's caption, shown once it is open

    // The first level of world w: 1 for world 0, 10w + 6 after it.
    static int FirstLevelOfWorld(int w) { return w == 0 ? 1 : 10 * w + 6; }
    static bool IsWorldOpen(int w);

    void ChooseWorld(); // bound to the button
    void DisableLock();
    bool locked() const;

    void Start() override;
    static void Describe(engine::Fields<WorldButton>& f);
};

} // namespace game
