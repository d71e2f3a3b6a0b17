/*
 * Runs a story as one sequence that spans many frames. Start turns the keys into lines, the
 * player's entry starts the sequence, and from then on the sequence drives panel, balloon and
 * player input. It relies on Start having filled textList, and while the lines page it looks at
 * presses once per frame.
 */
#include "game/story/StoryElement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerInput.h"
#include "game/save/Data.h"
#include "game/story/StoryFault.h"
#include "game/story/StoryPanelCalls.h"
#include "game/story/TextBaloon.h"

namespace game {

BRIMBLE_COMPONENT(StoryElement);

void StoryElement::Describe(engine::Fields<StoryElement>& f) {
    f.Public("keysArray", &StoryElement::keysArray)
        .Public("textList", &StoryElement::textList)
        .Public("alreadyPlaying", &StoryElement::alreadyPlaying);
}

void StoryElement::Start() {
    if (keysArray.empty())
        ReportStoryFault("StoryElement", gameObject(), "no keys in \"keysArray\"; it tells nothing");
    textList.clear();
    for (const std::string& key : keysArray) textList.push_back(Data::TextOrKey(key, &gameObject()));
}

void StoryElement::OnTriggerEnter(engine::Collider& other) {
    if (alreadyPlaying || !other.gameObject().CompareTag("Player")) return;
    // Set before the sequence starts, so a second collider tagged Player, or a re-entry, cannot
    // start it twice.
    alreadyPlaying = true;
    StartSequence(DoStoryAnimation());
}

bool StoryElement::AnyKeyDown(const engine::InputSystem& input) const {
    for (int k = 1; k < engine::kKeyCount; ++k)
        if (input.GetKeyDown(engine::Key(k))) return true;
    return false;
}

engine::Sequence StoryElement::DoStoryAnimation() {
    engine::Object* player = world().FindWithTag("Player");
    // References, not plain pointers, because the player may go while the sequence waits; later
    // uses test them again.
    engine::Ref<PlayerInput> input = player ? player->GetComponent<PlayerInput>() : nullptr;
    engine::Ref<TextBaloon> baloon = player ? player->GetComponent<TextBaloon>() : nullptr;
    const engine::InputSystem& keys = world().GetService<engine::InputSystem>();
    size_t line = 0;
    if (input) input->DisableInput();
    co_await StoryTargets::Of(world()).panel().ShowStoryPanel();
    while (true) {
        if (line < textList.size())
            if (TextBaloon* b = baloon.get()) b->ShowText(textList[line], kLineSeconds, true);
        // presses on a pause screen over the story are the pause screen's
        bool pressed =
            engine::Time::timeScale() > 0 && ((input && input->jumpPressedLastFrame) || AnyKeyDown(keys));
        if (pressed && ++line >= textList.size()) break;
        // Without this wait the same press would be read again and skip further lines.
        co_await engine::NextFrame();
    }
    co_await StoryTargets::Of(world()).panel().HideStoryPanel();
    if (TextBaloon* b = baloon.get()) b->HideText();
    if (PlayerInput* i = input.get()) i->EnableInput();
    world().Destroy(gameObject());
}

} // namespace game
