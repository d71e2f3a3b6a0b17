#pragma once
// StartAnimation: the start of a cut-scene, a chain of illustrated frames (kadrovi). When the
// cut-scene starts every frame is switched off but the first one, pocetniKadar; each frame's own
// clip then plays and hands on to the next frame at its end (KadarTransition), and the last frame
// loads the level the cut-scene introduces.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Object;
}

namespace game {

class StartAnimation : public engine::Behaviour {
public:
    // The index of the first frame, written "_1" (index 0) to "_9" (index 8) in scene files.
    enum class Broj { _1, _2, _3, _4, _5, _6, _7, _8, _9 };

    std::vector<engine::Ref<engine::Object>> kadrovi; // the frames, in order; empty entries are skipped
    Broj pocetniKadar = Broj::_1;

    // The level the last frame of the chain from the first frame loads; 0 when the chain has no
    // end (reported when the cut-scene starts).
    int LevelAfterwards() const;

    void Start() override;
    static void Describe(engine::Fields<StartAnimation>& f);
};

} // namespace game

template <> struct engine::FieldCodec<game::StartAnimation::Broj> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(game::StartAnimation::Broj b);
    static bool Read(const Value& v, game::StartAnimation::Broj& out, std::string& error);
};
