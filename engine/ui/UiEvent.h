#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ui/PersistentCall.h"

namespace eng {

// A UI event (click, value changed): the listeners from scene data, then the ones added by code.
// RemoveAllListeners drops only the code listeners; the scene's own bindings stay.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    std::vector<PersistentCall> persistentCalls;   // scene data

    void AddListener(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    [[nodiscard]] size_t ListenerCount() const { return listeners_.size() + persistentCalls.size(); }

    void Invoke(Args... args) const {
        MethodArg value = ValueOf(args...);
        // Copies: a listener may rebind this very event while it runs.
        auto calls = persistentCalls;
        for (auto& call : calls) call.Invoke(value);
        auto listeners = listeners_;
        for (auto& l : listeners) l(args...);
    }

private:
    static MethodArg ValueOf() { return {}; }
    template <class A> static MethodArg ValueOf(const A& a) {
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, int> || std::is_same_v<D, float> || std::is_same_v<D, bool> ||
                      std::is_same_v<D, std::string> || std::is_same_v<D, ObjectRef>)
            return MethodArg(a);
        else return {};
    }
    std::vector<Listener> listeners_;
};

// Scene files give the persistent listeners as a list of calls.
template <class... Args> struct FieldCodec<UiEvent<Args...>> {
    static constexpr const char* kKind = "calls";
    static bool Read(const Json& j, UiEvent<Args...>& out, FieldReadContext& ctx) {
        return FieldCodec<std::vector<PersistentCall>>::Read(j, out.persistentCalls, ctx);
    }
    static Json Write(const UiEvent<Args...>& v, const FieldWriteContext& ctx) {
        return FieldCodec<std::vector<PersistentCall>>::Write(v.persistentCalls, ctx);
    }
};

} // namespace eng
