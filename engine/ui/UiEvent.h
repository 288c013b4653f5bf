#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ErrorBoundary.h"

// A widget's event (a button's click, a slider's change) with two kinds of listeners: those the scene
// binds when it is built ("persistent"), and those code adds while the game runs. RemoveAllListeners
// removes only the code-added ones, so a menu that re-wires a button keeps what the scene gave it.
//
// Invoke calls the persistent listeners, then the added ones, each in the order added, from a snapshot
// taken when it begins: listeners added or removed meanwhile count from the next Invoke. Each listener
// runs inside its own error boundary, so one that fails does not stop the others.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    void AddPersistentListener(Listener listener) {
        if (listener) persistent_.push_back({nextId_++, std::make_shared<Listener>(std::move(listener))});
    }
    // Returns an id for RemoveListener; 0 when the listener is empty.
    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        const ListenerId id = nextId_++;
        added_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(added_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { added_.clear(); }

    int persistentListenerCount() const { return static_cast<int>(persistent_.size()); }
    int listenerCount() const { return static_cast<int>(added_.size()); }

    void Invoke(Args... args) const {
        std::vector<std::shared_ptr<Listener>> snapshot;
        snapshot.reserve(persistent_.size() + added_.size());
        for (const auto& e : persistent_)
            snapshot.push_back(e.listener);
        for (const auto& e : added_)
            snapshot.push_back(e.listener);
        for (const auto& listener : snapshot)
            ErrorBoundary::Run("interface event listener", [&] { (*listener)(args...); });
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> persistent_;
    std::vector<Entry> added_;
    ListenerId nextId_ = 1;
};
