#include "game/ui/PlayerNotice.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace game {

BRIMBLE_COMPONENT(PlayerNotice);

namespace {

constexpr int ON_TOP = 10000; // above every canvas of a scene

engine::RectTransform& Place(engine::Object& o, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                             engine::Vec2 position, engine::Vec2 size) {
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

engine::Text& AddText(engine::Object& o, std::string text, int fontSize) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.color = {1, 1, 1, 1};
    t.raycastTarget = false;
    return t;
}

} // namespace

void PlayerNotice::Describe(engine::Fields<PlayerNotice>& f) {
    f.Public("message", &PlayerNotice::message)
        .Public("messageText", &PlayerNotice::messageText)
        .Method("Dismiss", &PlayerNotice::Dismiss);
}

PlayerNotice& PlayerNotice::Show(engine::World& world, std::string message) {
    if (PlayerNotice* present = world.FindObjectOfType<PlayerNotice>(true)) {
        present->message = message;
        if (engine::Text* text = present->messageText.get()) text->text = std::move(message);
        present->gameObject().SetActive(true);
        return *present;
    }
    engine::Object& root = world.CreateObject("PlayerNotice");
    root.KeepAcrossLoads();
    root.AddComponent<engine::Canvas>().sortingOrder = ON_TOP;
    root.AddComponent<engine::RectTransform>().SetFullStretch();
    // a dimmed screen that takes every pointer, so the scene below waits for the player
    root.AddComponent<engine::Image>().color = {0, 0, 0, 0.6f};

    engine::Object& panel = world.CreateObject("Panel", &root);
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 360});
    panel.AddComponent<engine::Image>().color = {0.16f, 0.2f, 0.3f, 1};
    engine::Object& body = world.CreateObject("Message", &panel);
    Place(body, {0, 0}, {1, 1}, {0, 50}, {-80, -140});
    engine::Text& text = AddText(body, message, 30);

    engine::Object& ok = world.CreateObject("OK", &panel);
    Place(ok, {0.5f, 0}, {0.5f, 0}, {0, 60}, {200, 70});
    ok.AddComponent<engine::Image>().color = {1, 0.7f, 0.28f, 1};
    auto& button = ok.AddComponent<engine::Button>();
    engine::Object& label = world.CreateObject("Label", &ok);
    Place(label, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddText(label, "OK", 32).color = {0.23f, 0.16f, 0.1f, 1};

    auto& notice = root.AddComponent<PlayerNotice>();
    notice.message = std::move(message);
    notice.messageText = engine::Ref<engine::Text>(text);
    button.onClick.AddListener([ref = engine::Ref<PlayerNotice>(notice)](const engine::Value&) {
        if (PlayerNotice* n = ref.get()) n->Dismiss();
    });
    return notice;
}

void PlayerNotice::Start() {
    engine::Log::Info("notice to the player: " + message);
}

void PlayerNotice::Dismiss() {
    gameObject().SetActive(false);
}

bool PlayerNotice::shown() const {
    return gameObject().activeInHierarchy();
}

} // namespace game
