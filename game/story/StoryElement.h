#pragma once
// StoryElement: a story zone. When the player character walks in, the character stops (its input
// is switched off), the story panel comes up, and the lines of keysArray page one by one in the
// character's balloon: each stays until a jump or any key is pressed, and the press after the last
// line takes the panel away. Presses while the panel shows or hides (1 s each) do not count. The
// character then moves again and the zone is removed: a story plays once per life of its object.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
class InputSystem;
} // namespace engine

namespace game {

class StoryElement : public engine::Behaviour {
public:
    std::vector<std::string> keysArray; // the lines' keys in the text database, in order
    std::vector<std::string> textList;  // the lines, read when the level starts
    bool alreadyPlaying = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::Fields<StoryElement>& f);

    // How long each line stays: until a press, in practice.
    static constexpr float kLineSeconds = 99999;

private:
    engine::Sequence DoStoryAnimation();
    bool AnyKeyDown(const engine::InputSystem& input) const;
};

} // namespace game
