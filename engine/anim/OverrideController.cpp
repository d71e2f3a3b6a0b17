/*
 * Builds a controller from a base one by copying it and swapping clips. ParseOverride fetches the
 * base through one callback and each replacement clip through another, and Replace puts the clip
 * into the states that play the original. Errors are thrown as AssetError and end as a null result
 * with a message.
 */
#include "engine/anim/OverrideController.h"

#include "engine/anim/AssetReader.h"

namespace engine {

using anim_detail::AssetError;
using anim_detail::AssetReader;

namespace {

// Replaces every use of the clip named `original`; false when the base never plays it.
bool Replace(AnimatorController& c, const std::string& original,
             const std::shared_ptr<const AnimationClip>& with) {
    // One clip may be played by several states in several layers, so the search does not stop at
    // the first hit.
    bool used = false;
    for (auto& layer : c.layers)
        for (auto& state : layer.states)
            if (state.clip && state.clip->name == original) {
                state.clip = with;
                used = true;
            }
    return used;
}

} // namespace

std::shared_ptr<const AnimatorController> ParseOverride(std::string_view text, std::string_view name,
                                                        const ControllerSource& controllers,
                                                        const ClipSource& clips, std::string& error) {
    const std::string file = "anim/" + std::string(name) + ".override.json";
    try {
        Value root = anim_detail::ParseObject(text);
        AssetReader r(root, "");
        r.OnlyKeys({"controller", "clips"});
        std::string baseName = r.String("controller");
        std::string why;
        auto base = controllers(baseName, why);
        if (!base) r.Fail("controller \"" + baseName + "\": " + why);
        // The base is shared and immutable, so the changes go into a copy. Its base field is
        // copied along and left alone; only name and file become the override's own.
        auto c = std::make_shared<AnimatorController>(*base);
        c->name = std::string(name);
        c->file = file;
        // Built for its constructor's check: "clips" must be an object before AsObject is called
        // on it below.
        AssetReader replacements(r.Require("clips"), "\"clips\"");
        for (auto& [original, replacement] : r.Require("clips").AsObject()) {
            // This reader serves only to put the entry's name in front of messages; root is passed
            // because a reader needs an object and the replacement is a string.
            AssetReader entry(root, "\"clips\" \"" + original + "\"");
            if (!replacement.IsString()) entry.Fail("expected a clip name, got " + replacement.KindName());
            auto clip = clips(replacement.AsString(), why);
            if (!clip) entry.Fail("clip \"" + replacement.AsString() + "\": " + why);
            // An original that the controller does not play is an error, so a misspelt clip name
            // does not pass unnoticed.
            if (!Replace(*c, original, clip))
                entry.Fail("controller \"" + baseName + "\" plays no clip \"" + original + "\"");
        }
        return c;
    } catch (const AssetError& e) {
        error = file + ": " + e.what();
        return nullptr;
    }
}

} // namespace engine
