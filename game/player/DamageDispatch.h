#pragma once
// How every attack of the player, the bus and the older heroes reaches its targets. There is no common
// base class of the receivers: an attack runs a sphere query and then tries a fixed list of rows
// (DamageTargets.h) on each collider found; a row names one receiver type and one operation, and is
// called on every collider whose object carries that receiver. A receiver whose class is in the game is
// called typed; one the game names before its class exists is called by its declared names (Named).
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ByName.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/player/StunType.h"

namespace eng {
class AudioSource;
class Collider;
class Component;
class GameObject;
class World;
} // namespace eng

// What a dealer hands the rows it applies to one collider.
struct DamageArgs {
    float amount = 0.f;
    eng::vec3 direction{0.f};      // normalised, from the dealer to the collider
    bool fromPlayer = false;
};

// What the dealer does after a row matched (the dealer makes the effect).
enum class DamageThen {
    Nothing,
    Effect,              // the dealer's impact effect at the collider
    EffectAtImpactPos,   // the same at the row's impact point, when the receiver has one set
    Blood,               // the projectile's blood, and a bullet is spent
    ChainsawDiscOnly,    // only a chainsaw disc tries this row, and it is not a hit
    Score,               // the whack-a-mole point
};

// How a row passes the dealer's values to its operation.
enum class DamageParams { None, Int, Float, WithDirection, FromDealer, FartStun };

struct DamageTarget {
    std::string_view receiver;     // the receiver's registered name
    std::string_view operation;
    DamageParams params = DamageParams::None;
    bool (*is)(const eng::Component&) = nullptr;                  // is this component the receiver?
    bool (*call)(eng::Component&, const DamageArgs&) = nullptr;   // false: the operation did not run
    DamageThen then = DamageThen::Nothing;
    std::optional<float> fixedAmount;   // handed instead of the dealer's amount
    eng::ObjectRef (*impactPos)(const eng::Component&) = nullptr;   // EffectAtImpactPos: where the effect goes
    eng::NamedUse byName{};             // rows reached by name: what the receiver must register
};

namespace damage_rows {
namespace detail {
template <class C> bool IsExactly(const eng::Component& c) { return typeid(c) == typeid(C); }

template <class... P> constexpr DamageParams ParamsOf() {
    using T = std::tuple<P...>;
    if constexpr (sizeof...(P) == 0) return DamageParams::None;
    else if constexpr (std::is_same_v<T, std::tuple<int>>) return DamageParams::Int;
    else if constexpr (std::is_same_v<T, std::tuple<float>>) return DamageParams::Float;
    else if constexpr (std::is_same_v<T, std::tuple<float, eng::vec3>>) return DamageParams::WithDirection;
    else if constexpr (std::is_same_v<T, std::tuple<float, eng::vec3, bool>>) return DamageParams::FromDealer;
    else if constexpr (std::is_same_v<T, std::tuple<float, StunType>>) return DamageParams::FartStun;
    else static_assert(sizeof(T) == 0, "a target operation takes none, an amount, or the dealer's values");
}

// The dealer's values as the operation's parameters; an int operation gets the amount truncated.
template <class... P> std::tuple<P...> ArgsFor(const DamageArgs& a) {
    constexpr DamageParams kind = ParamsOf<P...>();
    if constexpr (kind == DamageParams::None) return {};
    else if constexpr (kind == DamageParams::Int) return {int(a.amount)};
    else if constexpr (kind == DamageParams::Float) return {a.amount};
    else if constexpr (kind == DamageParams::WithDirection) return {a.amount, a.direction};
    else if constexpr (kind == DamageParams::FromDealer) return {a.amount, a.direction, a.fromPlayer};
    else return {a.amount, StunType::Fart};
}

template <class M> struct MemberParams;
template <class C, class R, class... P> struct MemberParams<R (C::*)(P...)> {
    template <template <class...> class F> using Apply = F<std::decay_t<P>...>;
};
template <class... P> struct ParamList {
    static constexpr DamageParams kKind = ParamsOf<P...>();
    static std::tuple<P...> Args(const DamageArgs& a) { return ArgsFor<P...>(a); }
};

template <class M> struct NamedParams;
template <class... P> struct NamedParams<eng::MethodName<P...>> : ParamList<P...> {};
} // namespace detail

// A row whose receiver class is in the game: Op is a member function of Receiver (or of its base).
template <class Receiver, auto Op>
constexpr DamageTarget Typed(std::string_view receiver, std::string_view operation, DamageThen then = DamageThen::Nothing,
                             std::optional<float> fixedAmount = std::nullopt) {
    using Params = typename detail::MemberParams<decltype(Op)>::template Apply<detail::ParamList>;
    DamageTarget t;
    t.receiver = receiver;
    t.operation = operation;
    t.params = Params::kKind;
    t.is = &detail::IsExactly<Receiver>;
    t.call = [](eng::Component& c, const DamageArgs& a) {
        std::apply([&](auto... v) { (static_cast<Receiver&>(c).*Op)(v...); }, Params::Args(a));
        return true;
    };
    t.then = then;
    t.fixedAmount = fixedAmount;
    return t;
}

// A typed row whose effect goes at the receiver's impact point: Where is its ObjectRef member (or its
// base's); an unset one leaves the effect at the collider.
template <class Receiver, auto Op, auto Where>
constexpr DamageTarget TypedAtImpactPos(std::string_view receiver, std::string_view operation) {
    DamageTarget t = Typed<Receiver, Op>(receiver, operation, DamageThen::EffectAtImpactPos);
    t.impactPos = [](const eng::Component& c) -> eng::ObjectRef { return static_cast<const Receiver&>(c).*Where; };
    return t;
}

// A row whose receiver the game names before its class exists: called by the declared names.
template <const eng::TypeName& Receiver, const auto& Op>
constexpr DamageTarget Named(DamageThen then = DamageThen::Nothing, std::optional<float> fixedAmount = std::nullopt) {
    using Params = detail::NamedParams<std::remove_cvref_t<decltype(Op)>>;
    DamageTarget t;
    t.receiver = Receiver.name;
    t.operation = Op.name;
    t.params = Params::kKind;
    t.is = [](const eng::Component& c) { return eng::ByName::Is(c, Receiver); };
    t.call = [](eng::Component& c, const DamageArgs& a) {
        return std::apply([&](auto... v) { return eng::ByName::Call(c, Op, v...); }, Params::Args(a));
    };
    t.then = then;
    t.fixedAmount = fixedAmount;
    t.byName = eng::Use(Receiver, Op);
    return t;
}
} // namespace damage_rows

class DamageDispatch {
public:
    // Calls the row on the first receiver it finds on the object; returns that receiver, or nullptr when
    // the object has none or the operation did not run.
    static eng::Component* Apply(eng::GameObject& target, const DamageTarget& row, const DamageArgs& args);
    // Calls the row on every receiver of its type on the object (the older heroes' rule); how many ran.
    static int ApplyToEach(eng::GameObject& target, const DamageTarget& row, const DamageArgs& args);

    // The older heroes' area attacks: every collider within radius, no filter, each row on each
    // collider; afterEach plays after every call made.
    static void HitAround(eng::World& world, eng::vec3 center, float radius, std::span<const DamageTarget> rows,
                          const DamageArgs& args, const eng::Ref<eng::AudioSource>& afterEach = {});

    // The normalised vector from the dealer to the point, or zero within 1e-5.
    [[nodiscard]] static eng::vec3 DirectionFrom(eng::vec3 dealer, eng::vec3 point);

    // The colliders of the sphere, in the order the query returns them.
    [[nodiscard]] static std::vector<eng::Ref<eng::Collider>> Overlap(eng::World& world, eng::vec3 center, float radius,
                                                                       uint32_t layerMask = 0xffffffffu);

    // Sees every operation a row ran, with the values it was handed (tests read the lists through it).
    using Observer = std::function<void(const DamageTarget&, const eng::Component&, const DamageArgs&)>;
    static void Observe(Observer observer);

private:
    static bool Run(eng::Component& receiver, const DamageTarget& row, const DamageArgs& args);
};
