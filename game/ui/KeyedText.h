#pragma once
// KeyedText: a Text widget whose text in the scene file is a key of the text database "TextDB";
// when the object is created the widget shows that key's text. A missing key keeps the key on
// screen, with the database's own error line naming this object. For a text longer than one line
// (the credits), textAsset names a whole text asset (assets/text) to show instead.
#include "engine/core/Component.h"

#include <string>

namespace game {

class KeyedText : public engine::Behaviour {
public:
    std::string textAsset; // when set, the widget shows this text asset whole

    void Awake() override;
    static void Describe(engine::Fields<KeyedText>& f);
};

// The text of key, or the key itself when the database has none (logged by the database).
std::string TextOrKey(const std::string& key, const engine::Object* context);

} // namespace game
