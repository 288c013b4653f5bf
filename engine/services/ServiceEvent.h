#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ErrorBoundary.h"

// An event of a platform service (an ad's close, the app going to the background, a remote update).
// Main thread only. Invoke calls the listeners present when it begins, each inside its own error
// boundary, so a listener that unsubscribes, subscribes or fails does not disturb the others.
template <class... Args>
class ServiceEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    // Returns the id to remove it with; 0 for an empty listener, which is not added.
    ListenerId Add(Listener listener) {
        if (!listener) return 0;
        const ListenerId id = nextId_++;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void Remove(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        std::vector<std::shared_ptr<Listener>> snapshot;
        snapshot.reserve(listeners_.size());
        for (const auto& e : listeners_)
            snapshot.push_back(e.listener);
        for (const auto& listener : snapshot)
            ErrorBoundary::Run("service event listener", [&] { (*listener)(args...); });
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};
