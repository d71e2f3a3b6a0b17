#pragma once
// What the gold shop needs of the dialogs. DialogManager sits in the ui folder, above economy, so
// the shop owns this small interface; the ui's bridge (game/ui/ShopDialogBridge.h, on the shop's
// template) implements it over DialogManager and registers with its world's ShopDialogs.
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <functional>
#include <string>

namespace game {

class ShopQuestion {
public:
    virtual ~ShopQuestion() = default;
    // Shows text with OK and Cancel; once the player answers, calls onOk or onCancel (onCancel
    // when there are no dialogs to ask with; neither if the bridge goes first).
    virtual void Ask(std::string text, std::function<void()> onOk, std::function<void()> onCancel) = 0;
    // The information and the error dialog; they close by themselves on OK.
    virtual void ShowInfo(std::string text) = 0;
    virtual void ShowError(std::string text) = 0;
};

// One per world: the registered bridge, forgotten once its component goes.
class ShopDialogs : public engine::Service {
public:
    explicit ShopDialogs(engine::World&) {}
    static ShopDialogs& Of(engine::World& world) { return world.GetService<ShopDialogs>(); }

    void Register(const ShopQuestion& question) { question_.Reset(&question); }
    ShopQuestion* question() const { return question_.get(); }

private:
    engine::Ref<ShopQuestion> question_;
};

} // namespace game
