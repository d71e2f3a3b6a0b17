#include "game/core/TestComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/save/Data.h"

namespace game {

BRIMBLE_COMPONENT(TestMoveObject);
BRIMBLE_COMPONENT(TestStart);
BRIMBLE_COMPONENT(GetSceneNames);
BRIMBLE_COMPONENT(TestCallOnStart);

void TestMoveObject::Start() {
    transform().SetPosition({2000, 2000, 0});
}

void TestStart::Start() {
    (void)Data::GetLevelStar(0, Data::LEVEL_FIRST_STAR);
}

void TestCallOnStart::Describe(engine::Fields<TestCallOnStart>& f) {
    f.Public("target", &TestCallOnStart::target)
        .Public("component", &TestCallOnStart::component)
        .Public("method", &TestCallOnStart::method)
        .Public("frames", &TestCallOnStart::frames);
}

void TestCallOnStart::Update() {
    if (seen_ > frames) return;
    if (++seen_ <= frames) return;
    engine::Object* o = target.get();
    engine::Component* c = nullptr;
    if (o)
        for (const auto& each : o->components())
            if (const engine::TypeInfo* info = each->typeInfo(); info && info->name == component)
                c = each.get();
    std::string error = c ? "" : "no component " + component + " on the target";
    if (c && engine::CallMethod(*c, method, engine::Value(), error)) return;
    engine::Log::Error("TestCallOnStart: " + error, &gameObject());
}

} // namespace game
