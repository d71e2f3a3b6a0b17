/*
 * Puts a cut-scene on its first frame and works out which level it leads to. Start switches the
 * listed frames off, switches the chosen one on and then checks its chain; from there the frames
 * hand over to each other through KadarTransition. LevelAfterwards follows the same links without
 * changing anything, which lets CutSceneSkip ask for the level at any moment. The codec at the end
 * stores the first frame as "_1" to "_9", while the code counts from 0.
 */
#include "game/story/StartAnimation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/story/KadarTransition.h"
#include "game/story/StoryFault.h"

#include <string>

namespace game {

BRIMBLE_COMPONENT(StartAnimation);

namespace {
// Limits both forms the codec reads. It cannot go above 9, because the text form has room for one
// digit.
constexpr int kBrojCount = 9;
}

void StartAnimation::Describe(engine::Fields<StartAnimation>& f) {
    f.Public("kadrovi", &StartAnimation::kadrovi).Public("pocetniKadar", &StartAnimation::pocetniKadar);
}

void StartAnimation::Start() {
    for (const auto& kadar : kadrovi)
        if (engine::Object* o = kadar.get()) o->SetActive(false);
    size_t first = size_t(pocetniKadar);
    // An empty entry in the list is treated like an index past its end.
    engine::Object* start = first < kadrovi.size() ? kadrovi[first].get() : nullptr;
    if (!start) {
        ReportStoryFault("StartAnimation", gameObject(),
                         "field \"pocetniKadar\" is _" + std::to_string(first + 1) +
                             ", but \"kadrovi\" has no frame there");
        return;
    }
    start->SetActive(true);
    // This only reports: the first frame is already on and plays all the same.
    if (LevelAfterwards() == 0)
        ReportStoryFault("StartAnimation", gameObject(),
                         "the frames from _" + std::to_string(first + 1) +
                             " never reach a last frame (one with a KadarTransition and no \"nextKadar\")");
}

int StartAnimation::LevelAfterwards() const {
    size_t first = size_t(pocetniKadar);
    const engine::Object* kadar = first < kadrovi.size() ? kadrovi[first].get() : nullptr;
    // a chain longer than the list of frames runs in a circle
    for (size_t steps = 0; kadar && steps <= kadrovi.size(); ++steps) {
        const auto* transition = kadar->GetComponent<KadarTransition>();
        if (!transition) return 0;
        // Only the last frame's levelNumber counts. With _1, _2 and _3 linked in turn and 4 on the
        // third, the third pass returns 4.
        if (!transition->nextKadar) return transition->levelNumber;
        kadar = transition->nextKadar.get();
    }
    // 0 stands for "no level". Three frames linked in a circle end here after four passes, and so
    // does a missing first frame.
    return 0;
}

} // namespace game

engine::Value engine::FieldCodec<game::StartAnimation::Broj>::Write(game::StartAnimation::Broj b) {
    return Value("_" + std::to_string(int(b) + 1));
}

bool engine::FieldCodec<game::StartAnimation::Broj>::Read(const Value& v, game::StartAnimation::Broj& out,
                                                          std::string& error) {
    if (v.IsString()) {
        const std::string& s = v.AsString();
        // The exact length keeps out "_10", and the digit range keeps out "_0".
        if (s.size() == 2 && s[0] == '_' && s[1] >= '1' && s[1] < '1' + game::kBrojCount) {
            out = game::StartAnimation::Broj(s[1] - '1');
            return true;
        }
    } else if (v.IsNumber() && v.AsDouble() >= 0 && v.AsDouble() < game::kBrojCount &&
               v.AsDouble() == double(v.AsInt())) {
        // A number is the index itself, not the digit of the name: 1 means _2.
        out = game::StartAnimation::Broj(v.AsInt());
        return true;
    }
    // out is left as it was when the value is refused.
    error = "expected one of _1 to _9 (or an index 0 to 8), got " +
            (v.IsString() ? "\"" + v.AsString() + "\"" : v.KindName());
    return false;
}
