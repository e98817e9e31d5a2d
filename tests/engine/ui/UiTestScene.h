#pragma once
// A UI world built from scene-file JSON, with a component whose methods the buttons call.
#include <string>
#include <vector>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTypes.h"
#include "support/WorldFixture.h"

namespace uitest {

// Records what the scene's bindings called on it.
class CallLog final : public eng::Component {
public:
    std::vector<std::string> calls;
    std::vector<float> values;
    void Hit(std::string name) { calls.push_back(std::move(name)); }
    void Value(float v) { values.push_back(v); }
};

class UiScene : public testsupport::WorldTest {
protected:
    eng::UiModule& ui = world.GetModule<eng::UiModule>();

    UiScene() {
        eng::RegisterUiTypes();
        eng::TypeRegistry::Global()
            .Add<CallLog>("CallLog")
            .Method("Hit", &CallLog::Hit)
            .Method("Value", &CallLog::Value);
    }

    // Builds the objects as a scene file lists them, resolves references, then runs their hooks.
    void Build(const std::vector<eng::Json>& objects) {
        eng::ObjectBuilder builder(world, &world.ActiveScene(), "test.json");
        std::vector<eng::GameObject*> roots;
        for (auto& o : objects) roots.push_back(builder.BuildObject(o, nullptr));
        builder.Resolve();
        for (auto& e : builder.Errors()) ADD_FAILURE() << e;
        for (auto* r : roots)
            if (r) world.Awaken(*r);
    }
    CallLog& Log() { return *world.Find("Log")->GetComponent<CallLog>(); }

    // A press and release through the queue, handled by the next frame.
    void Tap(eng::vec2 p) {
        ui.PointerDown(0, p);
        ui.PointerUp(0, p);
        Step();
    }

    static eng::Json Rect(eng::vec2 anchorMin, eng::vec2 anchorMax, eng::vec2 pos, eng::vec2 size) {
        return {{"type", "RectTransform"},
                {"fields",
                 {{"anchorMin", {anchorMin.x, anchorMin.y}},
                  {"anchorMax", {anchorMax.x, anchorMax.y}},
                  {"anchoredPosition", {pos.x, pos.y}},
                  {"sizeDelta", {size.x, size.y}}}}};
    }
    static eng::Json Canvas(std::string name, int sortingOrder, std::vector<eng::Json> children) {
        return {{"name", std::move(name)},
                {"components",
                 {{{"type", "RectTransform"}},
                  {{"type", "Canvas"}, {"fields", {{"referenceResolution", {1280, 720}}, {"sortingOrder", sortingOrder}}}}}},
                {"children", eng::Json(std::move(children))}};
    }
    // A button over the whole canvas whose click logs its own name.
    static eng::Json FullButton(const std::string& name, eng::Json extra = eng::Json::array()) {
        eng::Json components = {Rect({0, 0}, {1, 1}, {0, 0}, {0, 0}),
                                {{"type", "Image"}, {"fields", {{"color", "#336699"}}}},
                                {{"type", "Button"},
                                 {"fields",
                                  {{"onClick",
                                    {{{"target", {{"ref", "Log"}}}, {"method", "Hit"}, {"arg", name}}}}}}}};
        for (auto& e : extra) components.push_back(e);
        return {{"name", name}, {"components", components}};
    }
    static eng::Json LogObject() { return {{"name", "Log"}, {"components", {{{"type", "CallLog"}}}}}; }
};

} // namespace uitest
