#pragma once
// Signal: an event that listeners join with Connect, called in the order they joined. Connect
// returns a Connection, the listener's hold on its place: the listener leaves when the connection
// is dropped (destroyed, reassigned or Disconnect), so a listener that is gone can never be
// called. A connection outliving its signal does nothing. Listeners may join or leave while the
// signal is being emitted: a listener that leaves is not called afterwards, one that joins waits
// for the next emission. A copied signal starts with no listeners: they joined the original.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct SignalCore {
    virtual ~SignalCore() = default;
    virtual void Disconnect(uint64_t id) = 0;
    virtual bool Connected(uint64_t id) const = 0;
};
} // namespace detail

class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : core_(std::move(other.core_)), id_(other.id_) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            core_ = std::move(other.core_);
            id_ = other.id_;
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto core = core_.lock()) core->Disconnect(id_);
        core_.reset();
    }
    bool connected() const {
        auto core = core_.lock();
        return core && core->Connected(id_);
    }

private:
    template <class...> friend class Signal;
    Connection(std::weak_ptr<detail::SignalCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}

    std::weak_ptr<detail::SignalCore> core_;
    uint64_t id_ = 0;
};

template <class... Args> class Signal {
public:
    Signal() : core_(std::make_shared<Core>()) {}
    Signal(const Signal&) : Signal() {}
    Signal& operator=(const Signal&) { return *this; }

    [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) {
        uint64_t id = ++core_->nextId;
        core_->listeners.push_back({id, std::move(fn)});
        return Connection(core_, id);
    }

    size_t size() const {
        size_t n = 0;
        for (auto& l : core_->listeners) n += l.id != 0;
        return n;
    }

    void Emit(Args... args) {
        std::shared_ptr<Core> core = core_; // a listener may destroy the signal's owner
        ++core->depth;
        size_t n = core->listeners.size();
        for (size_t i = 0; i < n; ++i)
            if (core->listeners[i].id != 0) core->listeners[i].fn(args...);
        if (--core->depth == 0) core->Compact();
    }

private:
    struct Listener {
        uint64_t id; // 0 once it left
        std::function<void(Args...)> fn;
    };
    struct Core final : detail::SignalCore {
        std::vector<Listener> listeners;
        uint64_t nextId = 0;
        int depth = 0;

        void Disconnect(uint64_t id) override {
            for (auto& l : listeners)
                if (l.id == id) l.id = 0;
            if (depth == 0) Compact();
        }
        bool Connected(uint64_t id) const override {
            for (auto& l : listeners)
                if (l.id == id) return true;
            return false;
        }
        void Compact() {
            std::erase_if(listeners, [](const Listener& l) { return l.id == 0; });
        }
    };
    std::shared_ptr<Core> core_;
};

} // namespace engine
