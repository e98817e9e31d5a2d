#pragma once
#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

// A row of pre-placed soldiers woken one by one: when a soldier is gone, the next one in the row sees
// the player from anywhere. Each link looks only at its own pair, so a soldier killed before it was
// woken still wakes the one after it. The rows are the chain component's own fields, named one by one.
class WakeUpChain {
public:
    static constexpr float kAwakeSightRange = 5000.f;   // m

    template <class S, class E, size_t N>
    using Row = std::array<std::pair<std::string_view, eng::Ref<E> S::*>, N>;
    template <class S, size_t N>
    using ObjectRow = std::array<std::pair<std::string_view, eng::ObjectRef S::*>, N>;

    template <class S, class E, size_t N>
    static void Register(eng::TypeBuilder<S>& type, const ObjectRow<S, N>& objects, const Row<S, E, N>& soldiers) {
        for (auto& [name, member] : objects) type.Field(std::string(name), member);
        for (auto& [name, member] : soldiers) type.Field(std::string(name), member);
    }

    template <class S, class E, size_t N>
    static void Fetch(S& chain, const ObjectRow<S, N>& objects, const Row<S, E, N>& soldiers) {
        for (size_t k = 0; k < N; ++k) {
            const eng::ObjectRef& o = chain.*(objects[k].second);
            chain.*(soldiers[k].second) = o ? o->template GetComponent<E>() : eng::Ref<E>();
        }
    }

    template <class S, class E, size_t N> static void Step(const S& chain, const Row<S, E, N>& soldiers) {
        for (size_t k = 0; k + 1 < N; ++k) {
            const eng::Ref<E>& next = chain.*(soldiers[k + 1].second);
            if (!(chain.*(soldiers[k].second)) && next) next->SightRange = kAwakeSightRange;
        }
    }
};
