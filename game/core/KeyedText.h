#pragma once
// KeyedText: a text widget whose text, as written in its scene or template, is a key of the text
// database "TextDB"; when the object wakes the key is replaced by its line. A missing key keeps
// showing the key itself (the database writes its one error line), never an empty label.
#include "engine/core/Component.h"

namespace game {

class KeyedText : public engine::Component {
public:
    void Awake() override;
    static void Describe(engine::Fields<KeyedText>&) {}
};

} // namespace game
