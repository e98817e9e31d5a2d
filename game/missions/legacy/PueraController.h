#pragma once
#include "engine/core/Component.h"

namespace eng {
class Text;
class TypeRegistry;
} // namespace eng
class Movement;

// A locked door of the base chapter: with the key the hero goes through to the build index set on it;
// without it the door says so while he stands there.
class PueraController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::ObjectRef obj;                 // the hero's object
    eng::Ref<Movement> movement;        // fetched from obj on the first frame
    eng::Ref<eng::Text> text;           // "you need the key"
    int LevelIndex = 0;

private:
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    bool warned = false;
};
