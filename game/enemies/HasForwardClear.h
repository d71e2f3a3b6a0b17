#pragma once
// Implemented by a walker: its forward checker reports whether the way ahead is clear.
namespace game {

class HasForwardClear {
public:
    virtual ~HasForwardClear() = default;
    virtual void SetForwardClear(bool state) = 0;
};

} // namespace game
