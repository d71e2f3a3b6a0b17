#pragma once
// TextStay: a zone in which the player character keeps a remark in mind. Entering it shows the
// line of `myKey` in the character's balloon for `time` seconds (dropped if another line is up);
// leaving it hides the balloon at once, however long the line had left.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Collider;
}

namespace game {

class TextBaloon;

class TextStay : public engine::Behaviour {
public:
    engine::Ref<TextBaloon> baloon; // the player's, found when the level starts
    std::string text;               // the line, read when the level starts
    std::string myKey;              // the line's key in the text database
    float time = 3;                 // seconds the line stays up while inside
    bool oneShot = true;            // kept with the trigger's other fields; the zone always speaks again

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Describe(engine::Fields<TextStay>& f);
};

} // namespace game
