#pragma once
// PlayerNotice: a message the player must see, shown in the error dialog until OK is pressed.
// The save store reports its trouble before the first scene is loaded, so the notice waits on
// an object kept across loads for its first frame; then it writes the message to the log (a
// headless run's trace carries it) and hands it to DialogManager::ShowError.
#include "engine/core/Component.h"

#include <string>

namespace engine {
class World;
} // namespace engine

namespace game {

class PlayerNotice : public engine::Behaviour {
public:
    std::string message;

    // Shows message in world; a notice already there shows the new message.
    static PlayerNotice& Show(engine::World& world, std::string message);

    void Start() override;
    static void Describe(engine::Fields<PlayerNotice>& f);

private:
    void Present();

    bool started_ = false;
};

} // namespace game
