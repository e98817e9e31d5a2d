#pragma once
// The registry of component types: their names, the fields a scene file may set (by exact name), and
// the named methods that button bindings and animation events call. Each subsystem registers its types
// in an explicit function; nothing registers itself statically.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Math.h"
#include "engine/core/PrefabData.h"
#include "engine/core/SafeNumber.h"

namespace eng {

using Json = nlohmann::ordered_json;

// What a field reader needs besides the value: reference resolution (deferred until every object of the
// batch exists) and a place for errors.
struct FieldReadContext {
    std::string where;                                              // "scene.json: Player/Gun"
    std::vector<std::string>* errors = nullptr;
    // Called once every object exists; the callback gets the object at path, or an empty ref.
    std::function<void(const std::string& path, std::function<void(ObjectRef)>)> deferRef;
    void Error(const std::string& message) const;
};

// How references are written when a component is saved (dump or clone).
struct FieldWriteContext {
    std::function<Json(ObjectRef)> writeRef;   // default: {"ref": absolute path} or null
};

Json WriteObjectRef(ObjectRef ref, const FieldWriteContext& ctx);

// Value conversion per field type. Modules specialise this for their resource types. Messages name
// what was found by its kind, never by its text (a value of a damaged file may be huge).
template <class T, class Enable = void> struct FieldCodec;

// "expected int, got a string"; a number of the right kind but outside the type's range says so.
void ExpectedError(FieldReadContext& ctx, const char* expected, const Json& got);

// Numbers are read only inside their C++ type's range: no narrowing conversion ever sees a value it
// cannot hold.
#define ENG_SIMPLE_CODEC(Type, KindName, Convert)                                                \
    template <> struct FieldCodec<Type> {                                                        \
        static constexpr const char* kKind = KindName;                                           \
        static bool Read(const Json& j, Type& out, FieldReadContext& ctx) {                      \
            std::optional<Type> value = Convert;                                                 \
            if (!value) {                                                                        \
                ExpectedError(ctx, kKind, j);                                                    \
                return false;                                                                    \
            }                                                                                    \
            out = std::move(*value);                                                             \
            return true;                                                                         \
        }                                                                                        \
        static Json Write(const Type& v, const FieldWriteContext&) { return Json(v); }          \
    };
ENG_SIMPLE_CODEC(bool, "bool", j.is_boolean() ? std::optional<bool>(j.get<bool>()) : std::nullopt)
ENG_SIMPLE_CODEC(int, "int", JsonValue::Int(j))
ENG_SIMPLE_CODEC(float, "float", JsonValue::Float(j))
ENG_SIMPLE_CODEC(double, "float", JsonValue::Double(j))
ENG_SIMPLE_CODEC(std::string, "string", j.is_string() ? std::optional<std::string>(j.get<std::string>()) : std::nullopt)
#undef ENG_SIMPLE_CODEC

template <> struct FieldCodec<vec2> {
    static constexpr const char* kKind = "vec2";
    static bool Read(const Json& j, vec2& out, FieldReadContext& ctx);
    static Json Write(const vec2& v, const FieldWriteContext&) { return Json::array({v.x, v.y}); }
};
template <> struct FieldCodec<vec3> {
    static constexpr const char* kKind = "vec3";
    static bool Read(const Json& j, vec3& out, FieldReadContext& ctx);
    static Json Write(const vec3& v, const FieldWriteContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <> struct FieldCodec<vec4> {
    static constexpr const char* kKind = "vec4";
    static bool Read(const Json& j, vec4& out, FieldReadContext& ctx);
    static Json Write(const vec4& v, const FieldWriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
template <> struct FieldCodec<quat> {   // written as Euler degrees
    static constexpr const char* kKind = "rotation";
    static bool Read(const Json& j, quat& out, FieldReadContext& ctx);
    static Json Write(const quat& v, const FieldWriteContext&);
};
template <> struct FieldCodec<Color> {  // "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1
    static constexpr const char* kKind = "color";
    static bool Read(const Json& j, Color& out, FieldReadContext& ctx);
    static Json Write(const Color& v, const FieldWriteContext&) { return Json(v.ToHex()); }
};
template <> struct FieldCodec<ObjectRef> {  // {"ref": "Path/To/Object"} or null
    static constexpr const char* kKind = "object";
    static bool Read(const Json& j, ObjectRef& out, FieldReadContext& ctx);
    static Json Write(const ObjectRef& v, const FieldWriteContext& ctx) { return WriteObjectRef(v, ctx); }
};
template <> struct FieldCodec<Prefab> {     // {"template": "Folder/Name"}, a plain name, or null
    static constexpr const char* kKind = "template";
    static bool Read(const Json& j, Prefab& out, FieldReadContext& ctx);
    static Json Write(const Prefab& v, const FieldWriteContext&);
};

// A component reference takes the component of the field's type on the referenced object.
template <class T> struct FieldCodec<Ref<T>> {
    static constexpr const char* kKind = "component";
    static bool Read(const Json& j, Ref<T>& out, FieldReadContext& ctx) {
        out = {};
        if (j.is_null()) return true;
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
            ExpectedError(ctx, "{\"ref\": path}", j);
            return false;
        }
        std::string path = j["ref"].get<std::string>();
        auto* errors = ctx.errors;
        std::string where = ctx.where;
        ctx.deferRef(path, [&out, errors, where, path](ObjectRef o) {
            if (!o) return;  // the resolver reports unknown paths
            out = o->template GetComponent<T>();
            if (!out && errors) errors->push_back(where + ": object \"" + path + "\" has no component of the field's type");
        });
        return true;
    }
    static Json Write(const Ref<T>& v, const FieldWriteContext& ctx) {
        T* c = v.Get();
        return WriteObjectRef(c ? ObjectRef(&static_cast<const Component*>(c)->gameObject()) : ObjectRef(), ctx);
    }
};

// Enums read an integer or a registered name.
struct EnumNames {
    static void Register(std::type_index type, std::vector<std::pair<std::string, int>> names);
    static const std::vector<std::pair<std::string, int>>* Find(std::type_index type);
};
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kKind = "enum";
    static bool Read(const Json& j, E& out, FieldReadContext& ctx) {
        if (j.is_number()) {
            // A number of the enum's underlying range (an enum of int reads the same ints as an int field).
            std::optional<int> v = JsonValue::Int(j);
            if (!v) {
                ExpectedError(ctx, "enum", j);
                return false;
            }
            out = static_cast<E>(*v);
            return true;
        }
        if (j.is_string()) {
            if (auto* names = EnumNames::Find(typeid(E)))
                for (auto& [n, v] : *names)
                    if (n == j.get<std::string>()) {
                        out = static_cast<E>(v);
                        return true;
                    }
        }
        if (j.is_string()) ctx.Error("unknown enum name");
        else ExpectedError(ctx, "an enum name or number", j);
        return false;
    }
    static Json Write(const E& v, const FieldWriteContext&) {
        if (auto* names = EnumNames::Find(typeid(E)))
            for (auto& [n, val] : *names)
                if (val == static_cast<int>(v)) return Json(n);
        return Json(static_cast<int>(v));
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static constexpr const char* kKind = "list";
    static bool Read(const Json& j, std::vector<T>& out, FieldReadContext& ctx) {
        if (!j.is_array()) {
            ExpectedError(ctx, "a list", j);
            return false;
        }
        out.clear();
        out.resize(j.size());   // sized before any deferred reference writes into an element
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) ok = FieldCodec<T>::Read(j[i], out[i], ctx) && ok;
        return ok;
    }
    static Json Write(const std::vector<T>& v, const FieldWriteContext& ctx) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldCodec<T>::Write(e, ctx));
        return a;
    }
};

// Arguments of named methods (buttons, animation events): none, or one int/float/bool/string/object.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, ObjectRef>;
enum class MethodArgKind { None, Int, Float, Bool, String, Object };

struct FieldInfo {
    std::string name;
    std::string kind;
    std::function<bool(Component&, const Json&, FieldReadContext&)> read;
    std::function<Json(const Component&, const FieldWriteContext&)> write;
};

struct MethodInfo {
    std::string name;
    MethodArgKind arg = MethodArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
    // What code calling by name (engine/core/ByName.h) checks and uses: the exact parameter list, as
    // typeid(void(Params...)), and a call that takes them packed in a std::tuple<Params...>.
    const std::type_info* parameters = &typeid(void());
    std::function<void(Component&, const void* packed)> callPacked;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    int order = 0;                                   // lower runs first within a hook
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    [[nodiscard]] const FieldInfo* FindField(std::string_view n) const;
    [[nodiscard]] const MethodInfo* FindMethod(std::string_view n) const;
};

namespace detail {
void RefuseSceneCall(const std::string& method);   // logs that scene data named a method it cannot call
template <class A> MethodArgKind ArgKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>) return MethodArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return MethodArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>) return MethodArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string>) return MethodArgKind::String;
    else if constexpr (std::is_same_v<D, ObjectRef>) return MethodArgKind::Object;
    else static_assert(sizeof(A) == 0, "method arguments are int, float, bool, string or ObjectRef");
}
// Converts a stored argument to the parameter's type (ints pass as floats); a missing one gives the default.
template <class A> std::decay_t<A> ArgAs(const MethodArg& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, float>) {
        if (auto* i = std::get_if<int>(&a)) return float(*i);
    }
    if constexpr (std::is_same_v<D, int>) {
        if (auto* f = std::get_if<float>(&a)) return safe::ToInt<int>(*f);
    }
    if (auto* v = std::get_if<D>(&a)) return *v;
    return D{};
}
} // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class F> TypeBuilder& Field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(FieldInfo{
            std::move(name), FieldCodec<F>::kKind,
            [member](Component& c, const Json& j, FieldReadContext& ctx) {
                return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
            },
            [member](const Component& c, const FieldWriteContext& ctx) {
                return FieldCodec<F>::Write(static_cast<const T&>(c).*member, ctx);
            }});
        return *this;
    }

    // A field behind a getter and setter (values only, no references).
    template <class C, class G, class S> TypeBuilder& Property(std::string name, G (C::*get)() const, void (C::*set)(S)) {
        static_assert(std::is_base_of_v<C, T>);
        using F = std::decay_t<G>;
        info_.fields.push_back(FieldInfo{
            std::move(name), FieldCodec<F>::kKind,
            [set](Component& c, const Json& j, FieldReadContext& ctx) {
                F value{};
                if (!FieldCodec<F>::Read(j, value, ctx)) return false;
                (static_cast<T&>(c).*set)(value);
                return true;
            },
            [get](const Component& c, const FieldWriteContext& ctx) {
                return FieldCodec<F>::Write((static_cast<const T&>(c).*get)(), ctx);
            }});
        return *this;
    }

    template <class C, class R> TypeBuilder& Method(std::string name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods.push_back({std::move(name), MethodArgKind::None,
                                 [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }, &typeid(void()),
                                 [fn](Component& c, const void*) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class C, class R, class A> TypeBuilder& Method(std::string name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using P = std::decay_t<A>;
        info_.methods.push_back({std::move(name), detail::ArgKindOf<A>(),
                                 [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(detail::ArgAs<A>(a)); },
                                 &typeid(void(P)), [fn](Component& c, const void* packed) {
                                     (static_cast<T&>(c).*fn)(std::get<0>(*static_cast<const std::tuple<P>*>(packed)));
                                 }});
        return *this;
    }
    // A method of several parameters: only code reaches it, by its declared name and parameter list
    // (engine/core/ByName.h); a scene binding or animation event that names it only logs.
    template <class C, class R, class A, class B, class... More>
    TypeBuilder& Method(std::string name, R (C::*fn)(A, B, More...)) {
        static_assert(std::is_base_of_v<C, T>);
        using Packed = std::tuple<std::decay_t<A>, std::decay_t<B>, std::decay_t<More>...>;
        std::string what = info_.name + "." + name;
        info_.methods.push_back(
            {std::move(name), MethodArgKind::None,
             [what](Component&, const MethodArg&) { detail::RefuseSceneCall(what); },
             &typeid(void(std::decay_t<A>, std::decay_t<B>, std::decay_t<More>...)),
             [fn](Component& c, const void* packed) {
                 std::apply([&](const auto&... args) { (static_cast<T&>(c).*fn)(args...); }, *static_cast<const Packed*>(packed));
             }});
        return *this;
    }

    // Copies the fields and methods of an already registered base type.
    template <class B> TypeBuilder& Inherit();

    TypeBuilder& Order(int order) {
        info_.order = order;
        return *this;
    }

private:
    TypeInfo& info_;
};

class TypeRegistry {
public:
    static TypeRegistry& Global();

    template <class T> TypeBuilder<T> Add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo& info = Emplace(std::move(name), typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        return TypeBuilder<T>(info);
    }
    template <class E> void AddEnum(std::vector<std::pair<std::string, int>> names) {
        EnumNames::Register(typeid(E), std::move(names));
    }

    [[nodiscard]] const TypeInfo* Find(std::string_view name) const;
    [[nodiscard]] const TypeInfo* Find(std::type_index type) const;
    template <class T> [[nodiscard]] const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
    [[nodiscard]] const TypeInfo* FindFor(const Component& c) const { return Find(std::type_index(typeid(c))); }
    [[nodiscard]] std::vector<const TypeInfo*> All() const;   // sorted by name

    // Calls a registered method; false (and an error line) when the type has no such method.
    bool Invoke(Component& c, std::string_view method, const MethodArg& arg = {}) const;

private:
    TypeInfo& Emplace(std::string name, std::type_index type);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

template <class T> template <class B> TypeBuilder<T>& TypeBuilder<T>::Inherit() {
    static_assert(std::is_base_of_v<B, T>);
    if (const TypeInfo* base = TypeRegistry::Global().Find<B>()) {
        for (auto& f : base->fields) info_.fields.push_back(f);
        for (auto& m : base->methods) info_.methods.push_back(m);
    }
    return *this;
}

} // namespace eng
