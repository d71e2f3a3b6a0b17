#pragma once
// PlayerNotice: a message the player must see, on top of every scene until clicked away. It
// stands in for the game's dialogs until they exist: one full-screen canvas with a panel, the
// message and an OK button, on an object kept across loads, in its world. The message is also
// written to the log when the notice first shows, so a headless run's trace carries it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
class World;
} // namespace engine

namespace game {

class PlayerNotice : public engine::Behaviour {
public:
    std::string message;
    engine::Ref<engine::Text> messageText;

    // Shows message in world; a notice already shown there takes the new message.
    static PlayerNotice& Show(engine::World& world, std::string message);
    // Hides the notice (the OK button).
    void Dismiss();
    // Shown: whether the player still has the notice in front of them.
    bool shown() const;

    void Start() override;
    static void Describe(engine::Fields<PlayerNotice>& f);
};

} // namespace game
