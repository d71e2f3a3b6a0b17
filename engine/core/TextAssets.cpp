/*
 * Turns a text name into an asset path and reads only when the name is valid.
 */
#include "engine/core/TextAssets.h"

#include "engine/core/Assets.h"
#include "engine/core/SceneFile.h"

namespace engine {

bool TextAssets::Load(std::string_view name, std::string& out) {
    return IsValidAssetName(name) && Assets::Read("text/" + std::string(name) + ".txt", out);
}

} // namespace engine
