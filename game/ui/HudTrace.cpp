/*
 * Reports the HUD's state to the headless trace as a block of named values. Most of them are read
 * from the widgets and not from the game's data, so the trace tells what the screen says.
 */
#include "game/ui/HudTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/ui/Graphic.h"
#include "game/core/Singleton.h"
#include "game/ui/GameUI.h"
#include "game/ui/GoldCounter.h"
#include "game/ui/ScoreCounters.h"
#include "game/ui/UILivesManager.h"
#include "game/ui/UIManager.h"

namespace game::hud {

namespace {

// Counts the heart objects switched on: with fullH1 and fullH2 active and fullH3 off, the result
// is 2. An unset heart counts as off.
int FullHearts(const UILivesManager* hearts) {
    if (!hearts) return 0;
    int n = 0;
    for (const auto* heart : {&hearts->fullH1, &hearts->fullH2, &hearts->fullH3})
        if (const engine::Object* o = heart->get(); o && o->activeSelf()) ++n;
    return n;
}

std::string TextOf(const engine::Ref<engine::Text>& ref) {
    const engine::Text* t = ref.get();
    return t ? t->text : std::string();
}

} // namespace

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("hud", [](engine::World&) -> engine::Value {
        // Current is used instead of GameUI::inst, which would make the HUD, so tracing does not
        // alter what it observes. Without a HUD the block is an empty value.
        GameUI* ui = Singleton<GameUI>::Current();
        if (!ui) return engine::Value();
        engine::Object& root = ui->gameObject();
        const auto* carrots = root.GetComponentInChildren<CarrotCounter>(true);
        const auto* gold = root.GetComponentInChildren<GoldCounter>(true);
        const UIManager* manager = Singleton<UIManager>::Current();
        engine::Value out = engine::Value::Members{};
        out.Set("lives", int64_t(FullHearts(root.GetComponentInChildren<UILivesManager>(true))));
        out.Set("carrots", carrots ? TextOf(carrots->carrotNum) : std::string());
        out.Set("coins", gold ? TextOf(gold->goldNum) : std::string());
        out.Set("shown", root.activeSelf());
        out.Set("screen", std::string(manager ? manager->shownScreen() : "none"));
        return out;
    });
}

} // namespace game::hud
