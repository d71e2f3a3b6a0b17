#pragma once
// StoryCaption: puts the text of `myKey` from the text database into the TextMesh (in the world)
// or the Text (on a canvas) of its object when the object wakes: a cut-scene's captions and the
// story panel's hint are database keys like every line the player reads.
#include "engine/core/Component.h"

#include <string>

namespace game {

class StoryCaption : public engine::Behaviour {
public:
    std::string myKey;

    void Awake() override;
    static void Describe(engine::Fields<StoryCaption>& f);
};

} // namespace game
