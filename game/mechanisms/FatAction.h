#pragma once
// Implemented by what a fat character works by standing on a FatUser zone: the fat elevator and
// the manhole. `caller` is the FatUser trigger's object; the result says whether it acted.
namespace engine {
class Object;
}

namespace game {

class FatAction {
public:
    virtual ~FatAction() = default;
    virtual bool FatUse(engine::Object& caller) = 0;
};

} // namespace game
