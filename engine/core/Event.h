#pragma once
// Multicast events. Subscribe returns a Subscription that unsubscribes when it is dropped, so a destroyed
// listener is never called. Raise calls the listeners there were when it began: subscribing during a raise
// is safe (the new listener hears the next raise) and a listener removed during a raise is not called
// afterwards. Removals during a raise are applied when the outermost raise ends, so raising copies and
// allocates nothing.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept : unsubscribe_(std::move(o.unsubscribe_)) { o.unsubscribe_ = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            unsubscribe_ = std::move(o.unsubscribe_);
            o.unsubscribe_ = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (unsubscribe_) {
            auto f = std::move(unsubscribe_);
            unsubscribe_ = nullptr;
            f();
        }
    }
    [[nodiscard]] bool Active() const { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

// Holds many subscriptions; handy for a component that listens to several events.
class SubscriptionSet {
public:
    void Add(Subscription s) { subs_.push_back(std::move(s)); }
    void Clear() { subs_.clear(); }
    SubscriptionSet& operator+=(Subscription s) { Add(std::move(s)); return *this; }
private:
    std::vector<Subscription> subs_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        state_->entries.push_back(entry);
        std::weak_ptr<State> weak = state_;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weak, weakEntry] {
            auto s = weak.lock();
            auto e = weakEntry.lock();
            if (!e) return;
            e->alive = false;
            if (s) s->Compact();
        });
    }

    void Raise(Args... args) const {
        if (state_->entries.empty()) return;
        // Held for the raise: a listener may drop the last owner of this event.
        std::shared_ptr<State> state = state_;
        const size_t count = state->entries.size();
        ++state->raising;
        for (size_t i = 0; i < count && i < state->entries.size(); ++i) {
            Entry* e = state->entries[i].get();
            if (e->alive) e->handler(args...);
        }
        --state->raising;
        state->Compact();
    }
    void operator()(Args... args) const { Raise(args...); }

    [[nodiscard]] bool HasListeners() const {
        return std::any_of(state_->entries.begin(), state_->entries.end(), [](const auto& e) { return e->alive; });
    }
    [[nodiscard]] size_t ListenerCount() const {
        auto& v = state_->entries;
        return size_t(std::count_if(v.begin(), v.end(), [](const auto& e) { return e->alive; }));
    }
    // Drops every listener (their subscriptions become no-ops).
    void Clear() {
        for (auto& e : state_->entries) e->alive = false;
        state_->Compact();
    }

private:
    struct Entry {
        Handler handler;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        int raising = 0;   // raises in progress: entries keep their places until the last one ends
        void Compact() {
            if (raising > 0) return;
            entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return !e->alive; }),
                          entries.end());
        }
    };
    std::shared_ptr<State> state_;
};

} // namespace eng
