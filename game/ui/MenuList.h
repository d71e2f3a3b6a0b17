#pragma once
// MenuList: a plain list of ten level buttons, 1 to 10, each a copy of the entry template
// (a button with a text child and a MenuEntryButton) put under `content` before the first frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Object;
}

namespace game {

class MenuList : public engine::Behaviour {
public:
    static constexpr int kEntries = 10;

    std::string entry = "MenuEntry";     // template of one entry
    engine::Ref<engine::Object> content; // the layout group that receives the entries

    void Start() override;
    static void Describe(engine::Fields<MenuList>& f);
};

} // namespace game
