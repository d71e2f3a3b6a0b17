#pragma once
// The game's own main menu scene in a test world over a fresh store: progress is stored before
// the menu loads, buttons are pressed where a finger would press them, and what the player sees
// is read from the trace's menu block.
#include "TestWorld.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/save/Data.h"
#include "game/ui/MenuTrace.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace menu_test {

struct Menu {
    testing_support::TestWorld t;

    // progress runs on the test's own store before the menu scene loads
    explicit Menu(const std::function<void()>& progress = {}) {
        engine::Screen::Set({1280, 720, 96});
        game::Data::Close();
        if (progress) progress();
        t.LoadScene("MainMenu");
        t.Frames(2);
    }
    ~Menu() { game::Data::Close(); }

    engine::Object& Find(const std::string& path) {
        engine::Object* root = t.world().Find("Menu");
        engine::Object* o = root ? root->transform().Find(path) : nullptr; // inactive objects too
        if (!o) ADD_FAILURE() << "no object Menu/" << path;
        return o ? *o : t.world().CreateObject("missing");
    }
    // A press in the middle of the object's rectangle, then two frames.
    void Click(const std::string& path) {
        engine::Rect r = Find(path).GetComponent<engine::RectTransform>()->ScreenRect();
        t.world().GetService<engine::EventSystem>().Click({r.x + r.width / 2, r.y + r.height / 2});
        t.Frames(2);
    }
    // The world map, past the first press that starts the game instead.
    void OpenMap() {
        game::Data::IsFirstTimeMenuStart();
        Click("MainCanvas/MainScreen/MenuPanel/Play");
    }
    engine::Value State() { return game::menu::TraceBlock(t.world()); }
    std::string Panel() { return State().Find("panel")->AsString(); }
};

// Level n stored with its lock, stars (positions 4 to 6) and finished state.
inline void StoreLevel(int n, bool unlocked, int stars = 0, bool finished = false) {
    if (unlocked) game::Data::SetLevelUnlocked(n);
    for (int s = 0; s < stars; ++s) game::Data::SetLevelStar(n, game::Data::LEVEL_FIRST_STAR + s, true);
    if (finished) game::Data::SetLevelFinished(n);
}

} // namespace menu_test
