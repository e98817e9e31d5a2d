#pragma once
// The game's data files (content/): project settings, scenes, templates and resource kinds.
//
//   content/project.json          tags, layers, layer collision matrix, input axes, build list
//   content/scenes/*.json         scenes: {"objects": [object descriptions]} (see ObjectBuilder)
//   content/templates/**.json     one object template per file, named by its path: "Characters/uncle"
//   content/<kind>/**.json        one resource per file, named by its path, for each registered kind
//   content/<kind>.json           or many at once: {"Name": value, ...}
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace eng {

struct AxisSettings {
    std::string name;                 // "Horizontal"
    std::string positive, negative;   // key names
    std::string altPositive, altNegative;
    float gravity = 3.f;              // units/s back to 0 when no key is held
    float sensitivity = 3.f;          // units/s toward the target
    float dead = 0.001f;
    bool snap = true;                 // jump to 0 when the direction reverses
    std::string source = "keys";      // "keys" or "mouse" (mouse x/y/wheel: "mouseX", "mouseY", "wheel")
};

struct ProjectSettings {
    std::vector<std::string> tags;                 // always holds "Untagged"
    std::vector<std::pair<int, std::string>> layers;
    // collides[a] has bit b set when layers a and b collide; all collide unless the file says otherwise.
    std::array<uint32_t, 32> collides{};
    std::vector<AxisSettings> axes;
    std::vector<std::pair<std::string, std::string>> buildList;   // scene name, file under scenes/ ("" = not built yet)
    std::vector<std::pair<std::string, std::string>> extraScenes; // loadable by name; index 1000 + position
    int targetFrameRate = 60;
    [[nodiscard]] bool LayersCollide(int a, int b) const;
    [[nodiscard]] bool HasTag(std::string_view tag) const;
};

class Content {
public:
    // A resource kind: the loader turns one JSON value into a resource and adds it to Assets.
    // Returns false with a message for a bad value.
    using KindLoader = std::function<bool(const std::string& name, const Json& value, std::string& error)>;
    static void AddKind(const std::string& folder, KindLoader loader);

    // Loads project.json, every template and every resource of the registered kinds. Problems are
    // collected (file and path in each) and logged; false when there were any.
    static bool Load(const std::filesystem::path& root, std::vector<std::string>* problems = nullptr);
    [[nodiscard]] static const ProjectSettings& Project();
    [[nodiscard]] static const std::filesystem::path& Root();
    [[nodiscard]] static bool Loaded();
    // The layer names are one table for the process; a world started from the content puts the project's
    // back, whatever a test or a tool wrote into it since the load.
    static void ApplyLayerNames();

    // The build list for World::SetBuildList: each entry builds its scene file.
    [[nodiscard]] static std::vector<SceneEntry> BuildList();
    [[nodiscard]] static std::vector<SceneEntry> ExtraScenes();
    // Builds the objects of one scene file into the scene (no hooks); problems are logged.
    static bool BuildSceneFile(World& world, Scene& scene, const std::filesystem::path& file,
                               std::vector<std::string>* problems = nullptr);
    static bool BuildSceneJson(World& world, Scene& scene, const Json& scene_json, const std::string& file,
                               std::vector<std::string>* problems = nullptr);

    // --check-content: every scene and template builds, every type, field and reference resolves.
    static bool Check(const std::filesystem::path& root, std::vector<std::string>& problems);
};

// Run-time lookups of templates by resource path ("Characters/uncle"), as the game loads them.
class Resources {
public:
    [[nodiscard]] static Prefab Load(std::string_view path);                 // nullptr, logged, when missing
    [[nodiscard]] static std::vector<Prefab> LoadAll(std::string_view folder); // sorted by name
    // A name from outside (preferences, scene data) is checked before use: no "..", no absolute path,
    // no backslash. Lookups never touch the file system.
    [[nodiscard]] static bool IsSafeName(std::string_view name);
};

} // namespace eng
