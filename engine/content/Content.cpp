/*
 * Loads the content folder into process-wide state: project settings go into one static object,
 * templates into Assets, and other folders to loaders registered by AddKind, which must therefore
 * run before Load. Bad input is gathered as text messages and loading goes on past it, so one run
 * can report many problems. Scenes are not kept in memory; the build lists hand out functions that
 * read the scene file again when called. Check runs Load and then builds scenes and templates in
 * throwaway worlds.
 */
#include "engine/content/Content.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/JsonValue.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/io/JsonFile.h"

namespace fs = std::filesystem;

namespace eng {

namespace {
struct ContentState {
    fs::path root;
    ProjectSettings project;
    bool loaded = false;
    std::vector<std::pair<std::string, Content::KindLoader>> kinds;
};
ContentState& State() {
    static ContentState s;
    return s;
}

ProjectSettings DefaultProject() {
    ProjectSettings p;
    p.tags = {"Untagged"};
    p.layers = {{0, "Default"}};
    p.collides.fill(0xffffffffu);
    return p;
}

// Every *.json under a folder, in a stable order, with its name: the relative path without ".json".
std::vector<std::pair<std::string, fs::path>> JsonFilesUnder(const fs::path& folder) {
    std::vector<std::pair<std::string, fs::path>> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    for (fs::recursive_directory_iterator it(folder, ec), end; it != end && !ec; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        fs::path rel = fs::relative(it->path(), folder, ec);
        // generic_string writes forward slashes on every platform, so names match the
        // slash-separated lookups in Resources.
        std::string name = rel.replace_extension().generic_string();
        out.emplace_back(name, it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Problem(std::vector<std::string>& problems, std::string message) { problems.push_back(std::move(message)); }

// Lays the file's values over what p already holds, so an absent key keeps its default. A bad
// value is reported and the rest is still read. The result compares problem counts, since the list
// may arrive with earlier messages in it.
bool ParseProject(const Json& j, const std::string& file, ProjectSettings& p, std::vector<std::string>& problems) {
    size_t before = problems.size();
    if (!j.is_object()) {
        Problem(problems, file + ": the project settings must be a JSON object");
        return false;
    }
    if (auto it = j.find("tags"); it != j.end()) {
        if (!it->is_array()) Problem(problems, file + ": \"tags\" must be a list of names");
        else
            for (auto& t : *it) {
                if (!t.is_string()) Problem(problems, file + ": a tag must be a string");
                else if (!p.HasTag(t.get<std::string>())) p.tags.push_back(t.get<std::string>());
            }
    }
    if (auto it = j.find("layers"); it != j.end()) {
        if (!it->is_object()) Problem(problems, file + ": \"layers\" must map indices to names");
        else
            for (auto& [key, value] : it->items()) {
                int index = -1;
                // stoi throws for text that does not start with a number and for a number too big
                // for int; index then stays -1 and the range check below reports the key.
                try {
                    index = std::stoi(key);
                } catch (...) {
                }
                if (index < 0 || index >= Layers::kCount || !value.is_string())
                    Problem(problems, file + ": bad layer entry \"" + key + "\"");
                else {
                    // One name per index: the old entry goes first, so a key of "0" renames the
                    // "Default" layer and does not leave two names for it.
                    p.layers.erase(std::remove_if(p.layers.begin(), p.layers.end(),
                                                  [&](auto& l) { return l.first == index; }),
                                   p.layers.end());
                    p.layers.emplace_back(index, value.get<std::string>());
                }
            }
    }
    // Searches p.layers, so the layers block has to be read before the ignored pairs are.
    auto layerIndex = [&](const std::string& name) {
        for (auto& [i, n] : p.layers)
            if (n == name) return i;
        return -1;
    };
    if (auto it = j.find("ignoreCollisions"); it != j.end()) {
        if (!it->is_array()) Problem(problems, file + ": \"ignoreCollisions\" must be a list of layer pairs");
        else
            for (auto& pair : *it) {
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                    Problem(problems, file + ": an ignored pair must be [\"LayerA\", \"LayerB\"]");
                    continue;
                }
                int a = layerIndex(pair[0].get<std::string>()), b = layerIndex(pair[1].get<std::string>());
                if (a < 0 || b < 0) {
                    Problem(problems, file + ": unknown layer in ignored pair [\"" + pair[0].get<std::string>() + "\", \"" +
                                          pair[1].get<std::string>() + "\"]");
                    continue;
                }
                // Both rows are cleared so the matrix stays symmetric. For layers 3 and 5, row 3
                // loses bit 5 (0x20) and row 5 loses bit 3 (0x08). The unsigned 1u keeps a shift
                // by 31 valid.
                p.collides[size_t(a)] &= ~(1u << b);
                p.collides[size_t(b)] &= ~(1u << a);
            }
    }
    if (auto it = j.find("axes"); it != j.end()) {
        if (!it->is_array()) Problem(problems, file + ": \"axes\" must be a list");
        else
            for (auto& a : *it) {
                if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
                    Problem(problems, file + ": an axis needs a \"name\"");
                    continue;
                }
                AxisSettings s;
                s.name = a["name"].get<std::string>();
                // str and num leave the AxisSettings default in place when the key is absent or
                // has the wrong type; a wrong type is reported, yet the axis is still added.
                auto str = [&](const char* key, std::string& out) {
                    if (auto f = a.find(key); f != a.end()) {
                        if (f->is_string()) out = f->get<std::string>();
                        else Problem(problems, file + ": axis " + s.name + "." + key + " must be a string");
                    }
                };
                auto num = [&](const char* key, float& out) {
                    if (auto f = a.find(key); f != a.end()) {
                        if (std::optional<float> v = JsonValue::Float(*f)) out = *v;
                        else Problem(problems, file + ": axis " + s.name + "." + key + " must be a number");
                    }
                };
                str("positive", s.positive);
                str("negative", s.negative);
                str("altPositive", s.altPositive);
                str("altNegative", s.altNegative);
                str("source", s.source);
                num("gravity", s.gravity);
                num("sensitivity", s.sensitivity);
                num("dead", s.dead);
                if (auto f = a.find("snap"); f != a.end() && f->is_boolean()) s.snap = f->get<bool>();
                p.axes.push_back(std::move(s));
            }
    }
    for (const char* listKey : {"buildList", "extraScenes"})
    if (auto it = j.find(listKey); it != j.end()) {
        auto& target = std::string(listKey) == "buildList" ? p.buildList : p.extraScenes;
        if (!it->is_array()) Problem(problems, file + ": \"" + listKey + "\" must be a list");
        else
            for (auto& e : *it) {
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
                    Problem(problems, file + ": a build list entry needs a \"name\"");
                    continue;
                }
                std::string sceneFile;
                // An absent or null file is allowed: the scene stays listed with an empty file
                // name, and EntriesFor gives it no build function.
                if (auto f = e.find("file"); f != e.end() && !f->is_null()) {
                    if (f->is_string()) sceneFile = f->get<std::string>();
                    else Problem(problems, file + ": \"file\" of scene " + e["name"].get<std::string>() + " must be a string");
                }
                // Checked here because EntriesFor later joins the name to the scenes folder, and a
                // part such as ".." would lead out of it.
                if (!sceneFile.empty() && !Resources::IsSafeName(sceneFile))
                    Problem(problems, file + ": scene file \"" + sceneFile + "\" must be a plain name under scenes/");
                else target.emplace_back(e["name"].get<std::string>(), sceneFile);
            }
    }
    if (auto it = j.find("targetFrameRate"); it != j.end()) {
        if (std::optional<int> rate = JsonValue::Int(*it); rate && *rate >= 0) p.targetFrameRate = *rate;
        else Problem(problems, file + ": \"targetFrameRate\" must be a whole number >= 0");
    }
    return problems.size() == before;
}
} // namespace

// Indices outside 0 to 31 count as colliding. The check also protects the array access and the
// shift, which is undefined for 32 or more on a 32-bit value.
bool ProjectSettings::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= 32 || b >= 32) return true;
    return (collides[size_t(a)] >> b) & 1u;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Registering a folder again swaps the loader but keeps its place in the load order, so a repeat
// registration does not load the folder twice.
void Content::AddKind(const std::string& folder, KindLoader loader) {
    auto& kinds = State().kinds;
    for (auto& [f, l] : kinds)
        if (f == folder) {
            l = std::move(loader);
            return;
        }
    kinds.emplace_back(folder, std::move(loader));
}

// Gives the defaults until the first Load has finished. After that the reference is to the stored
// settings, which a later Load overwrites in place, so a caller that needs the old values must
// copy them.
const ProjectSettings& Content::Project() {
    static const ProjectSettings defaults = DefaultProject();
    return State().loaded ? State().project : defaults;
}
const fs::path& Content::Root() { return State().root; }
bool Content::Loaded() { return State().loaded; }

// Reset comes first so that names for indices the project does not mention do not linger. The loop
// reads the stored project, not Project(), so before a Load there are no names to set.
void Content::ApplyLayerNames() {
    Layers::Reset();
    for (auto& [index, name] : State().project.layers) Layers::SetName(index, name);
}

// Runs in a fixed order: settings, layer names, templates, then the registered kinds. Reported
// problems do not end the load early, and the content counts as loaded even when the result is
// false.
bool Content::Load(const fs::path& root, std::vector<std::string>* problemsOut) {
    std::vector<std::string> local;
    std::vector<std::string>& problems = problemsOut ? *problemsOut : local;
    size_t before = problems.size();
    auto& s = State();
    s.root = root;
    // Starting from the defaults again keeps a setting that was removed from the file from
    // surviving a reload.
    s.project = DefaultProject();

    fs::path projectFile = root / "project.json";
    auto project = JsonFile::Load(projectFile);
    if (!project.Ok())
        Problem(problems, project.status == JsonFile::Status::Missing ? projectFile.string() + ": missing" : project.error);
    else
        ParseProject(project.value, projectFile.string(), s.project, problems);
    ApplyLayerNames();

    // Drops templates whose files are gone since the last load. Shared pointers already handed out
    // keep their data alive.
    Assets::ClearKind<PrefabData>();
    for (auto& [name, path] : JsonFilesUnder(root / "templates")) {
        auto r = JsonFile::Load(path);
        if (!r.Ok()) {
            Problem(problems, r.error.empty() ? path.string() + ": unreadable" : r.error);
            continue;
        }
        Assets::Add<PrefabData>(name, std::make_shared<const PrefabData>(PrefabData{name, path.string(), std::move(r.value)}));
    }

    for (auto& kind : s.kinds) {
        const std::string& folder = kind.first;   // named, not bound: lambdas below capture them
        const KindLoader& loader = kind.second;
        auto load = [&](const std::string& name, const Json& value, const std::string& file) {
            if (!Resources::IsSafeName(name)) {
                Problem(problems, file + ": bad resource name \"" + name + "\"");
                return;
            }
            std::string error;
            if (!loader(name, value, error)) Problem(problems, file + ": " + folder + " \"" + name + "\": " + error);
        };
        // Single files are handed over before the bundle. If both define a name the loader is
        // called twice, so a loader that stores by name ends up with the bundle's value.
        for (auto& [name, path] : JsonFilesUnder(root / folder)) {
            auto r = JsonFile::Load(path);
            if (!r.Ok()) Problem(problems, r.error.empty() ? path.string() + ": unreadable" : r.error);
            else load(name, r.value, path.string());
        }
        fs::path bundle = root / (folder + ".json");
        std::error_code ec;
        if (fs::exists(bundle, ec)) {
            auto r = JsonFile::Load(bundle);
            if (!r.Ok()) Problem(problems, r.error.empty() ? bundle.string() + ": unreadable" : r.error);
            else if (!r.value.is_object()) Problem(problems, bundle.string() + ": must map names to " + folder);
            else
                for (auto& [name, value] : r.value.items()) load(name, value, bundle.string());
        }
    }
    // Set last, so during the first load a kind loader that calls Project() still gets the
    // defaults.
    s.loaded = true;
    for (size_t i = before; i < problems.size(); ++i) Log::Error(problems[i]);
    return problems.size() == before;
}

// Errors go to the caller's list when there is one and otherwise to the log, not to both. Objects
// already built stay in the scene when this returns false.
bool Content::BuildSceneJson(World& world, Scene& scene, const Json& j, const std::string& file,
                             std::vector<std::string>* problems) {
    ObjectBuilder builder(world, &scene, file);
    bool ok = true;
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        std::string msg = file + ": a scene is {\"objects\": [...]}";
        if (problems) problems->push_back(msg);
        else Log::Error(msg);
        return false;
    }
    for (auto& o : j["objects"]) builder.BuildObject(o, nullptr);
    builder.Resolve();
    // Tags must be known to the project, as the checker expects.
    std::vector<std::string> errors = builder.Errors();
    for (Transform* r : scene.Roots()) {
        // A std::function, because a lambda cannot call itself by name. The walk starts from all
        // roots of the scene, so objects that were there before this call are checked too.
        std::function<void(Transform*)> walk = [&](Transform* t) {
            if (!Project().HasTag(t->gameObject().Tag()))
                errors.push_back(file + ": " + t->gameObject().Path() + ": unknown tag \"" + t->gameObject().Tag() + "\"");
            for (Transform* c : t->Children()) walk(c);
        };
        walk(r);
    }
    for (auto& e : errors) {
        if (problems) problems->push_back(e);
        else Log::Error(e);
        ok = false;
    }
    return ok;
}

bool Content::BuildSceneFile(World& world, Scene& scene, const fs::path& file, std::vector<std::string>* problems) {
    auto r = JsonFile::Load(file);
    if (!r.Ok()) {
        std::string msg = r.status == JsonFile::Status::Missing ? file.string() + ": missing" : r.error;
        Log::Error(msg);
        if (problems) problems->push_back(msg);
        return false;
    }
    return BuildSceneJson(world, scene, r.value, file.string(), problems);
}

namespace {
std::vector<SceneEntry> EntriesFor(const std::vector<std::pair<std::string, std::string>>& list) {
    std::vector<SceneEntry> out;
    for (auto& [name, file] : list) {
        SceneEntry e;
        e.name = name;
        if (!file.empty()) {
            fs::path path = Content::Root() / "scenes" / file;
            // The path is fixed now and captured by value: the function outlives this loop, and a
            // later Load of another root does not redirect it.
            e.build = [path](World& w, Scene& s) { return Content::BuildSceneFile(w, s, path); };
        }
        out.push_back(std::move(e));
    }
    return out;
}
} // namespace

std::vector<SceneEntry> Content::BuildList() { return EntriesFor(Project().buildList); }
std::vector<SceneEntry> Content::ExtraScenes() { return EntriesFor(Project().extraScenes); }

// Load replaces the process's current content with that under root. Its result can be ignored
// because the count taken first covers its messages as well.
bool Content::Check(const fs::path& root, std::vector<std::string>& problems) {
    size_t before = problems.size();
    Load(root, &problems);
    // Every scene file (listed or not) and every template must build with all references resolved.
    auto listed = Project().buildList;
    listed.insert(listed.end(), Project().extraScenes.begin(), Project().extraScenes.end());
    for (auto& [name, file] : listed)
        if (!file.empty()) {
            std::error_code ec;
            if (!fs::exists(root / "scenes" / file, ec))
                problems.push_back((root / "project.json").string() + ": scene \"" + name + "\" names missing file " + file);
        }
    for (auto& [name, path] : JsonFilesUnder(root / "scenes")) {
        World world;
        auto r = JsonFile::Load(path);
        if (!r.Ok()) {
            problems.push_back(r.error.empty() ? path.string() + ": unreadable" : r.error);
            continue;
        }
        std::vector<std::string> sceneProblems;
        {
            // Built into a scratch scene of a scratch world; no hook runs.
            BuildSceneJson(world, world.ActiveScene(), r.value, path.string(), &sceneProblems);
        }
        problems.insert(problems.end(), sceneProblems.begin(), sceneProblems.end());
    }
    for (auto& name : Assets::Names<PrefabData>()) {
        World world;
        auto prefab = Assets::Find<PrefabData>(name);
        ObjectBuilder builder(world, &world.ActiveScene(), prefab->file);
        builder.BuildTemplate(*prefab, nullptr);
        builder.Resolve();
        problems.insert(problems.end(), builder.Errors().begin(), builder.Errors().end());
    }
    return problems.size() == before;
}

// ---------------- Resources ----------------

bool Resources::IsSafeName(std::string_view name) {
    // A backslash is refused because Windows treats it as a separator.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    // A NUL would cut the name short in C APIs, and a colon could start a drive path such as C:.
    if (name.find('\0') != std::string_view::npos || name.find(':') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" start becomes 2, equal to the
    // size, and the part is empty. "a//b" fails the same way at its middle part, while "a..b"
    // passes because whole parts are compared.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

Prefab Resources::Load(std::string_view path) {
    if (!IsSafeName(path)) {
        Log::Error("Refused resource name \"", path, "\"");
        return nullptr;
    }
    auto p = Assets::Find<PrefabData>(path);
    if (!p) Log::Warning("No resource at \"", path, "\"");
    return p;
}

std::vector<Prefab> Resources::LoadAll(std::string_view folder) {
    std::vector<Prefab> out;
    // Trailing slashes are dropped, so "Characters" and "Characters/" mean the same; an empty
    // folder asks for the top level.
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    if (!prefix.empty() && !IsSafeName(prefix)) {
        Log::Error("Refused resource folder \"", folder, "\"");
        return out;
    }
    // The added slash stops "Char" from matching "Characters/uncle".
    if (!prefix.empty()) prefix += '/';
    // Direct children only: with the prefix "Characters/" the search starts at 11, so
    // "Characters/uncle" is kept and "Characters/kids/tom", with a slash at 15, is not.
    for (auto& name : Assets::Names<PrefabData>(prefix))
        if (name.find('/', prefix.size()) == std::string::npos) out.push_back(Assets::Find<PrefabData>(name));
    return out;
}

} // namespace eng
