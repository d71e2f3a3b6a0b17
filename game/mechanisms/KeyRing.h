#pragma once
// The keys the character carries, as keys and key holes see them. The keys are held by the
// character's PlayerInventory, in the economy folder above the mechanisms, so the mechanisms own
// this small interface and the inventory implements it; a key or key hole finds it on the object
// that touched it.
namespace game {

class KeyRing {
public:
    virtual ~KeyRing() = default;
    virtual bool HasKey(int type) const = 0;
    virtual void AddKey(int type) = 0;    // duplicates allowed
    virtual void RemoveKey(int type) = 0; // every key of that type
};

} // namespace game
