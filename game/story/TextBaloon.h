#pragma once
// TextBaloon: the speech balloon that hangs above the player character. A line is shown by moving
// the balloon's holder back to where the level editor placed it (showPosition) with the line in
// its text, and hidden by parking the holder far out of view (hidePosition). A plain line hides itself after
// its time and is dropped while another line is up; a forced line replaces whatever is up and stays until
// HideText, which is how a story pages through its lines.
//
// The text is a world-space TextMesh that wraps at its wrapWidth, so a long line grows downwards
// into more lines inside the balloon instead of running out of it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <string>

namespace engine {
class TextMesh;
}

namespace game {

class TextBaloon : public engine::Behaviour {
public:
    engine::Ref<engine::Object>
        baloonHolder;                   // moved in and out of view; the child "TextBaloonHolder" if not set
    engine::Ref<engine::Object> baloon; // the picture; the holder's child "TextBaloon/Baloon" if not set
    engine::Ref<engine::TextMesh> text; // the line; on "TextBaloon/Baloon/Text" if not set

    // Shows inText for `time` seconds of game time. While a line is up a plain request is dropped;
    // a forced one takes over and stays until HideText.
    void ShowText(const std::string& inText, float time, bool force);
    void HideText();

    bool showing() const { return showing_; }
    // The line in the balloon (the last one shown; empty before any).
    const std::string& shownText() const;

    // Set up when the character is made, so a zone it starts in can already speak.
    void Awake() override;
    static void Describe(engine::Fields<TextBaloon>& f);

private:
    engine::Sequence TimedShowText(float time);

    bool showing_ = false;
    engine::Vec3 hidePosition{10000, 10000, 0};
    engine::Vec3 showPosition{0, 0, 0}; // the holder's own place, taken when it starts
    bool forceText = false;
    engine::SequenceHandle timer_;
};

} // namespace game
