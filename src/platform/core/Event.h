#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A callback list. Listeners are added with the subscriber that owns them and removed by that
// subscriber, so an object can drop all of its callbacks when it is destroyed.
//
// Raising is safe against listeners that remove themselves (or others) and against
// listeners added while raising: a raise calls exactly the listeners present when it began
// and not removed since.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(const void* subscriber, Handler handler) {
        listeners.push_back({subscriber, std::move(handler), true});
    }
    void AddListener(Handler handler) { AddListener(nullptr, std::move(handler)); }

    // Removes every callback the subscriber added.
    void RemoveListener(const void* subscriber) {
        for (auto& listener : listeners) {
            if (listener.subscriber == subscriber) {
                listener.live = false;
            }
        }
        Compact();
    }

    // Replaces all callbacks with one (the `event = handler` assignment of the game's code).
    void Set(Handler handler) {
        Clear();
        AddListener(std::move(handler));
    }

    void Clear() {
        for (auto& listener : listeners) {
            listener.live = false;
        }
        Compact();
    }

    bool Empty() const {
        for (const auto& listener : listeners) {
            if (listener.live) {
                return false;
            }
        }
        return true;
    }

    void Invoke(Args... args) {
        const std::size_t count = listeners.size();
        ++raising;
        for (std::size_t i = 0; i < count; ++i) {
            if (listeners[i].live) {
                // Copy: the handler may remove itself and a later add may move the vector.
                Handler handler = listeners[i].handler;
                handler(args...);
            }
        }
        --raising;
        Compact();
    }

    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

private:
    struct Listener {
        const void* subscriber;
        Handler handler;
        bool live;
    };

    void Compact() {
        if (raising > 0) {
            return;
        }
        std::erase_if(listeners, [](const Listener& listener) { return !listener.live; });
    }

    std::vector<Listener> listeners;
    int raising = 0;
};

}  // namespace engine
