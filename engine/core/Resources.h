#pragma once
// Resources: templates by name. A template file assets/templates/<name>.json is read once per world
// and kept as a staged prototype hierarchy, which never joins the scene; Instantiate copies it.
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Resources : public Service {
public:
    explicit Resources(World& world) : world_(world) {}

    // The prototype of a template, or null with the reason in error (a missing or refused file,
    // or templates that use each other in a loop). Nothing is logged.
    Object* LoadTemplate(std::string_view name, std::string& error);
    // Forgets the prototypes read so far (they are discarded); the next load reads the files again.
    void Clear();

    // The prototype of a template in the current world, or null with the error logged.
    static Object* Load(std::string_view name);

private:
    Object* Cached(std::string_view name) const;
    bool InLoop(std::string_view name, std::string& error) const;

    World& world_;
    std::vector<std::pair<std::string, Ref<Object>>> cache_;
    std::vector<std::string> loading_; // templates being read, outermost first
};

} // namespace engine
