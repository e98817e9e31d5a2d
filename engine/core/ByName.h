#pragma once
// Reaching a registered type by its name, for what cannot be typed: a binding that scene data makes, or
// a class that code names before it is written. Each name is declared once, beside the operation it
// stands for, with the parameters (or the value type) its receivers declare:
//     inline constexpr eng::MethodName<float> Open{"Open"};   // seconds it takes
//     inline constexpr eng::TypeName Door{"Door"};
// A call checks the receiver's registration and logs when the method is missing or takes other
// parameters; a misspelt name cannot pass silently. Declared uses (NamedUse) are what a check walks
// against the registry, so a registered type that lacks a declared operation fails a test.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "engine/core/TypeRegistry.h"

namespace eng {

class GameObject;
class World;

// The registered name of a component type.
struct TypeName {
    std::string_view name;
};

// A registered method and the parameters its receivers declare.
template <class... Params> struct MethodName {
    std::string_view name;
};

// A registered field and the value type its owners declare.
template <class T> struct FieldName {
    std::string_view name;
};

namespace detail {
template <class T> constexpr const char* ParamText() {
    if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, ObjectRef>) return "object";
    else if constexpr (std::is_same_v<T, vec3>) return "vec3";
    else if constexpr (std::is_enum_v<T>) return "enum";
    else return "value";
}
template <class... P> std::string ParamsText() {
    std::string out = "(";
    ((out += std::string(out.size() > 1 ? ", " : "") + ParamText<P>()), ...);
    return out + ")";
}
} // namespace detail

// One declared use of a name: a method of a type with its parameter list, or a field with its kind.
struct NamedUse {
    std::string_view type;
    std::string_view member;
    const std::type_info* parameters = nullptr;   // methods: typeid(void(Params...))
    std::string (*parametersText)() = nullptr;     // methods: "(int)", "(float, vec3, bool)"
    const char* fieldKind = nullptr;              // fields: the codec's kind ("float", "object", ...)
};

template <class... P> constexpr NamedUse Use(TypeName type, MethodName<P...> method) {
    return {type.name, method.name, &typeid(void(P...)), &detail::ParamsText<P...>, nullptr};
}
template <class T> constexpr NamedUse Use(TypeName type, FieldName<T> field) {
    return {type.name, field.name, nullptr, nullptr, FieldCodec<T>::kKind};
}

// The one helper for calls, reads and writes by name.
class ByName {
public:
    // The first component on the object registered under that name, or nullptr.
    [[nodiscard]] static Component* Find(const GameObject& object, TypeName type);
    // The first one on the object or below it, inactive ones included.
    [[nodiscard]] static Component* FindInChildren(const GameObject& object, TypeName type);
    // The first live component of the world registered under that name, on an active object.
    [[nodiscard]] static Component* FindInWorld(World& world, TypeName type);
    [[nodiscard]] static bool Is(const Component& c, TypeName type);

    // Calls the method when c's registered type has it with exactly these parameters; otherwise logs what
    // is missing and returns false.
    template <class... P> static bool Call(Component& c, MethodName<P...> method, std::type_identity_t<P>... args) {
        const MethodInfo* m = FindMethod(c, method.name, typeid(void(P...)), &detail::ParamsText<P...>);
        if (!m) return false;
        const std::tuple<P...> packed{args...};
        m->callPacked(c, &packed);
        return true;
    }

    // A registered field's value; empty (with a log line) when c's type has no such field of that type.
    template <class T> [[nodiscard]] static std::optional<T> Get(const Component& c, FieldName<T> field) {
        if constexpr (std::is_same_v<T, ObjectRef>) {
            return GetObject(c, field.name);
        } else {
            const FieldInfo* f = FindField(c, field.name, FieldCodec<T>::kKind);
            if (!f) return std::nullopt;
            T value{};
            FieldReadContext ctx;
            ctx.where = c.TypeName() + "." + std::string(field.name);
            if (!FieldCodec<T>::Read(f->write(c, FieldWriteContext{}), value, ctx)) return std::nullopt;
            return value;
        }
    }
    // Sets a registered field; false (with a log line) when c's type has no such field of that type. A
    // component reference takes the component of its type on the object.
    static bool Set(Component& c, FieldName<ObjectRef> field, ObjectRef object);
    template <class T> static bool Set(Component& c, FieldName<T> field, const T& value) {
        const FieldInfo* f = FindField(c, field.name, FieldCodec<T>::kKind);
        if (!f) return false;
        FieldReadContext ctx;
        ctx.where = c.TypeName() + "." + std::string(field.name);
        return f->read(c, FieldCodec<T>::Write(value, FieldWriteContext{}), ctx);
    }

    // What the registry lacks for a declared use ("HatBoss has no TakeDamageByHit(float)"); empty when it
    // has it or when no type is registered under that name.
    [[nodiscard]] static std::string Missing(const NamedUse& use);

private:
    static const MethodInfo* FindMethod(const Component& c, std::string_view name, const std::type_info& parameters,
                                        std::string (*parametersText)());
    static const FieldInfo* FindField(const Component& c, std::string_view name, const char* kind);
    static std::optional<ObjectRef> GetObject(const Component& c, std::string_view name);
};

} // namespace eng
