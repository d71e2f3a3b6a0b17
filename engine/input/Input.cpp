/*
 * Forwards each static input query to the InputSystem of the current world. Every query goes
 * through Ask, which looks up the world and the service anew on each call, so no state is kept
 * here and a change of world takes effect at the next query.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// The fallback also fixes the return type R, so it must have the query's type: 0.0f for an axis,
// not 0. fn runs before Ask returns, which is why the lambdas may capture their arguments by
// reference.
template <class R, class Fn> R Ask(R fallback, Fn fn) {
    World* world = World::Current();
    return world ? fn(world->GetService<InputSystem>()) : fallback;
}

} // namespace

bool Input::GetKey(Key key) {
    return Ask(false, [&](InputSystem& s) { return s.GetKey(key); });
}
bool Input::GetKeyDown(Key key) {
    return Ask(false, [&](InputSystem& s) { return s.GetKeyDown(key); });
}
bool Input::GetKeyUp(Key key) {
    return Ask(false, [&](InputSystem& s) { return s.GetKeyUp(key); });
}

float Input::GetAxis(std::string_view name) {
    return Ask(0.0f, [&](InputSystem& s) { return s.GetAxis(name); });
}
float Input::GetAxisRaw(std::string_view name) {
    return Ask(0.0f, [&](InputSystem& s) { return s.GetAxisRaw(name); });
}
bool Input::GetButton(std::string_view name) {
    return Ask(false, [&](InputSystem& s) { return s.GetButton(name); });
}
bool Input::GetButtonDown(std::string_view name) {
    return Ask(false, [&](InputSystem& s) { return s.GetButtonDown(name); });
}
bool Input::GetButtonUp(std::string_view name) {
    return Ask(false, [&](InputSystem& s) { return s.GetButtonUp(name); });
}

int Input::touchCount() {
    return Ask(0, [](InputSystem& s) { return s.touchCount(); });
}
Touch Input::GetTouch(int index) {
    return Ask(Touch{}, [&](InputSystem& s) { return s.GetTouch(index); });
}
Vec2 Input::mousePosition() {
    return Ask(Vec2{}, [](InputSystem& s) { return s.mousePosition(); });
}

} // namespace engine
