/*
 * Shows and hides a line by moving one holder object, with showing_, forceText and timer_ as the
 * shared state. Awake finds the parts and ends hidden; ShowText sets the state and starts a timer;
 * the timer or a caller ends the line through HideText, which resets all three. Awake must run
 * first, since it records the place that ShowText moves the holder to.
 */
#include "game/story/TextBaloon.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"
#include "game/story/StoryFault.h"

namespace game {

BRIMBLE_COMPONENT(TextBaloon);

void TextBaloon::Describe(engine::Fields<TextBaloon>& f) {
    f.Public("baloonHolder", &TextBaloon::baloonHolder)
        .Public("baloon", &TextBaloon::baloon)
        .Public("text", &TextBaloon::text)
        .Private("showing", &TextBaloon::showing_)
        .Private("hidePosition", &TextBaloon::hidePosition)
        .Private("showPosition", &TextBaloon::showPosition)
        .Private("forceText", &TextBaloon::forceText)
        .Method("HideText", &TextBaloon::HideText);
}

void TextBaloon::Awake() {
    if (!baloonHolder)
        if (engine::Object* h = transform().Find("TextBaloonHolder")) baloonHolder.Reset(h);
    engine::Object* holder = baloonHolder.get();
    if (!holder) {
        ReportStoryFault("TextBaloon", gameObject(),
                         "no \"baloonHolder\" and no child \"TextBaloonHolder\"; no line can be shown");
        return;
    }
    // shown where the holder was placed, above the character's head
    showPosition = holder->transform().localPosition();
    if (!baloon)
        if (engine::Object* b = holder->transform().Find("TextBaloon/Baloon")) baloon.Reset(b);
    if (!text)
        if (engine::Object* t = holder->transform().Find("TextBaloon/Baloon/Text"))
            text.Reset(t->GetComponent<engine::TextMesh>());
    // Comes after showPosition is read; hiding first would record the parked place instead.
    HideText();
}

const std::string& TextBaloon::shownText() const {
    // The function returns a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    const engine::TextMesh* t = text.get();
    return t ? t->text : none;
}

void TextBaloon::ShowText(const std::string& inText, float time, bool force) {
    if (showing_ && !force) return;
    // a story re-shows its line every frame: the same forced line is already up
    if (showing_ && forceText && force && shownText() == inText) return;
    // A forced request for text that a plain line already shows gets this far and turns it into
    // one that stays.
    forceText = force;
    timer_.Stop(); // the new line's time counts, not the old one's
    showing_ = true;
    if (engine::TextMesh* t = text.get()) t->text = inText;
    if (engine::Object* holder = baloonHolder.get()) holder->transform().SetLocalPosition(showPosition);
    timer_ = StartSequence(TimedShowText(time));
}

engine::Sequence TextBaloon::TimedShowText(float time) {
    co_await engine::WaitSeconds(time);
    // A forced line's timer runs out here without effect.
    if (!forceText) HideText();
}

void TextBaloon::HideText() {
    timer_.Stop();
    if (engine::Object* holder = baloonHolder.get()) holder->transform().SetLocalPosition(hidePosition);
    showing_ = false;
    forceText = false;
}

} // namespace game
