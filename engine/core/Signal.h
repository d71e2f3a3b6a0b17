#pragma once
// Signal: an event that listeners join and leave, called in the order they joined. A listener is
// known by an owner key (usually the listening component), so it can leave without keeping a
// handle. Listeners may join or leave while the signal is being emitted: a listener that leaves
// is not called afterwards, one that joins waits for the next emission.
#include <functional>
#include <vector>

namespace engine {

template <class... Args> class Signal {
public:
    void Add(const void* owner, std::function<void(Args...)> fn) {
        listeners_.push_back({owner, std::move(fn), true});
    }
    void Remove(const void* owner) {
        for (auto& l : listeners_)
            if (l.owner == owner) l.live = false;
        if (depth_ == 0) Compact();
    }
    bool Has(const void* owner) const {
        for (auto& l : listeners_)
            if (l.owner == owner && l.live) return true;
        return false;
    }
    size_t size() const {
        size_t n = 0;
        for (auto& l : listeners_) n += l.live;
        return n;
    }

    void Emit(Args... args) {
        ++depth_;
        size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i)
            if (listeners_[i].live) listeners_[i].fn(args...);
        if (--depth_ == 0) Compact();
    }

private:
    struct Listener {
        const void* owner;
        std::function<void(Args...)> fn;
        bool live;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Listener& l) { return !l.live; });
    }
    std::vector<Listener> listeners_;
    int depth_ = 0;
};

} // namespace engine
