#pragma once
// TextTrigger: a trigger zone that makes the player character say a line once. Entering it shows
// the line of `myKey` in the character's balloon for `time` seconds (dropped if another line is
// up); a oneShot trigger then removes itself. With triggerOnFat only a fat character is spoken to:
// one that grows fat inside the zone speaks the moment it does. The zone's own sprite (a marker for
// the level editor) is hidden when the level starts. A checkpoint's snapshot brings a removed
// trigger back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Collider;
}

namespace game {

class TextBaloon;

class TextTrigger : public engine::Behaviour {
public:
    engine::Ref<TextBaloon> baloon; // the player's, found when the level starts
    std::string myKey;              // the line's key in the text database
    float time = 3;                 // seconds the line stays up
    bool oneShot = true;            // removes the trigger once it spoke
    bool triggerOnFat = false;      // only a fat character hears it
    std::string text;               // the line, read when the level starts

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    static void Describe(engine::Fields<TextTrigger>& f);

private:
    void Speak(const engine::Collider& other);
};

} // namespace game
