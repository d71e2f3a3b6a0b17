#pragma once
// TextAssetText: a Text widget that shows a whole text asset (assets/text), for a text longer
// than the text database's one line per key: the credits. A missing asset is logged and leaves
// the widget as it was.
#include "engine/core/Component.h"

#include <string>

namespace game {

class TextAssetText : public engine::Behaviour {
public:
    std::string textAsset; // the asset's name, "Credits" for assets/text/Credits.txt

    void Awake() override;
    static void Describe(engine::Fields<TextAssetText>& f);
};

} // namespace game
