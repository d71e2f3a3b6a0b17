/*
 * Holds the ordered list of layer names, where a name's position is its draw index. The
 * constructor fills in five names, and LoadFromAssets passes the layers file to Parse, which
 * replaces the whole list or leaves it alone. IndexOf and defaultIndex then search whatever list
 * is current.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

SortingLayers::SortingLayers() : names_{"Background", "Default", "Characters", "Foreground", "UI"} {}

void SortingLayers::LoadFromAssets() {
    std::string path = Assets::Find("layers.json");
    std::string text, error;
    if (path.empty() || !Assets::ReadPath(path, text)) return;
    if (!Parse(text, path, error)) Log::Error(error + "; using the built-in sorting layers");
}

bool SortingLayers::Parse(std::string_view text, std::string_view fileName, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = std::string(fileName) + ": " + what;
        return false;
    };
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // line tests.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("expected a JSON object");
    auto list = j.find("sortingLayers");
    if (list == j.end()) return true;
    if (!list->is_array() || list->empty()) return fail("sortingLayers: expected a list of layer names");
    std::vector<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        // Points at the entry itself or at its "name" member, and is null when an object has none.
        const nlohmann::json* name = &entry;
        if (entry.is_object()) {
            auto it = entry.find("name");
            name = it == entry.end() ? nullptr : &*it;
        }
        std::string where = "sortingLayers[" + std::to_string(i) + "]";
        if (!name || !name->is_string() || name->get_ref<const std::string&>().empty())
            return fail(where + ": expected a layer name");
        for (auto& n : names)
            if (n == name->get_ref<const std::string&>())
                return fail(where + ": \"" + n + "\" is listed twice");
        names.push_back(name->get<std::string>());
    }
    // Assigned only after every entry has passed, so a failure halfway leaves the earlier list
    // whole.
    names_ = std::move(names);
    return true;
}

int SortingLayers::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return int(i);
    return -1;
}

int SortingLayers::defaultIndex() const {
    int i = IndexOf("Default");
    // Index 0 always exists, since Parse rejects an empty list.
    return i < 0 ? 0 : i;
}

} // namespace engine
