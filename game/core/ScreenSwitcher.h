#pragma once
// The screen switcher UIManager belongs to the in-level interface (game/ui), a folder above core.
// Core makes it and asks it to show the HUD by the names of its type, its template and its method,
// through the engine, without its header.
namespace engine {
class Component;
}

namespace game::screen_switcher {

// The UIManager singleton, made from its template "UIManager" on first use (its creation shows
// the HUD, the gold shop and the inventory); null when it cannot be made (logged).
engine::Component* Get();
// UIManager.ShowGameUI(): the HUD on screen in levels, hidden elsewhere.
void ShowGameUI();

} // namespace game::screen_switcher
