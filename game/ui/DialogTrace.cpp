/*
 * Registers a trace callback that reports the first dialog found active, checked in the order
 * confirmation, info, error. Without a manager it returns an empty value; with one but no active
 * dialog it returns the same three members, with an empty kind, empty text and open false.
 */
#include "game/ui/DialogTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/ui/Graphic.h"
#include "game/core/Singleton.h"
#include "game/ui/DialogManager.h"

namespace game::dialog {

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("dialog", [](engine::World&) -> engine::Value {
        DialogManager* dialogs = Singleton<DialogManager>::Current(); // the trace never makes one
        if (!dialogs) return engine::Value();
        // Refers to the manager's own fields and copies nothing; the table lives for a single
        // call.
        struct Shown {
            const char* kind;
            const engine::Ref<engine::Object>& dialog;
            const engine::Ref<engine::Text>& text;
        };
        const Shown shown[] = {{"confirmation", dialogs->confirmationDialog, dialogs->confirmationDialogText},
                               {"info", dialogs->infoDialog, dialogs->infoDialogText},
                               {"error", dialogs->errorDialog, dialogs->errorDialogText}};
        engine::Value out = engine::Value::Members{};
        for (const Shown& s : shown) {
            const engine::Object* o = s.dialog.get();
            if (!o || !o->activeInHierarchy()) continue;
            out.Set("kind", s.kind);
            // A dialog with no text object set is still reported, with an empty text.
            out.Set("text", s.text ? s.text->text : std::string());
            out.Set("open", true);
            return out;
        }
        out.Set("kind", engine::Value());
        out.Set("text", "");
        out.Set("open", false);
        return out;
    });
}

} // namespace game::dialog
