#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
class GameObject;
}

// Reaches components of subsystems that are not compiled into this one by their registered type name:
// finds them on an object, calls their registered methods and reads their registered fields. The day
// the class lands and registers under that name, the call connects without this code changing.
class ByName {
public:
    // The first component of that registered type on the object, or nullptr.
    [[nodiscard]] static eng::Component* Find(const eng::GameObject& object, std::string_view type);
    // The first one on the object or below it, inactive ones included.
    [[nodiscard]] static eng::Component* FindInChildren(const eng::GameObject& object, std::string_view type);

    // Calls a registered method. A float amount is converted to what the method declares (int methods
    // get it truncated toward zero). False, with a log line, when the type has no such method.
    static bool Call(eng::Component& c, std::string_view method);
    static bool CallWithAmount(eng::Component& c, std::string_view method, float amount);

    // A registered object or component reference field, read as the object it names.
    [[nodiscard]] static eng::ObjectRef ObjectField(const eng::Component& c, std::string_view field);
    // A registered bool field; empty when the type has none.
    [[nodiscard]] static std::optional<bool> BoolField(const eng::Component& c, std::string_view field);
    // A registered float field; empty when the type has none.
    [[nodiscard]] static std::optional<float> FloatField(const eng::Component& c, std::string_view field);
    // Sets a registered bool field; false when the type has none.
    static bool SetBoolField(eng::Component& c, std::string_view field, bool value);
};
