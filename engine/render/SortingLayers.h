#pragma once
// Sorting layers: named bands drawn back to front. The order is the "sortingLayers" list of
// assets/layers.json (names, or objects with a "name"); without that list the built-in order is
// Background, Default, Characters, Foreground, UI.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // The built-in order.
    SortingLayers();

    // Reads assets/layers.json; when it is absent or has no "sortingLayers" the built-in order stays.
    // A broken list is reported (file and entry) and the built-in order kept.
    void LoadFromAssets();
    // Parses the text of a layers file; false with a message naming the entry when it is broken.
    bool Parse(std::string_view text, std::string_view fileName, std::string& error);

    const std::vector<std::string>& names() const { return names_; }
    // The draw index of a layer name, or -1 for an unknown name. Allocates nothing.
    int IndexOf(std::string_view name) const;
    // The index of "Default" (or 0 when the list has none): where unknown names are drawn.
    int defaultIndex() const;

private:
    std::vector<std::string> names_;
};

} // namespace engine
