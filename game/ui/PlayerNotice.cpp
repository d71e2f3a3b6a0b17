/*
 * Keeps a single notice object and reuses it for later messages. Show stores the text, and Present
 * logs it before trying the dialog, so the log has it even without a DialogManager.
 */
#include "game/ui/PlayerNotice.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/ui/DialogManager.h"

namespace game {

BRIMBLE_COMPONENT(PlayerNotice);

void PlayerNotice::Describe(engine::Fields<PlayerNotice>& f) {
    f.Public("message", &PlayerNotice::message);
}

PlayerNotice& PlayerNotice::Show(engine::World& world, std::string message) {
    PlayerNotice* notice = world.FindObjectOfType<PlayerNotice>(true);
    if (!notice) {
        engine::Object& holder = world.CreateObject("PlayerNotice");
        holder.KeepAcrossLoads();
        notice = &holder.AddComponent<PlayerNotice>();
    }
    notice->message = std::move(message);
    // Before Start has run, storing the message is enough, as Start will present it; presenting
    // here as well would show it twice. Of several messages sent before then, only the last is
    // presented.
    if (notice->started_) notice->Present();
    return *notice;
}

void PlayerNotice::Start() {
    started_ = true;
    Present();
}

void PlayerNotice::Present() {
    engine::Log::Info("notice to the player: " + message);
    if (DialogManager* dialogs = DialogManager::inst()) dialogs->ShowError(message);
}

} // namespace game
