/*
 * Keeps a shader name with float and colour properties in two separate maps, and reads them from
 * JSON. FromJson builds a material, Instance finds a stored one in Assets and copies it, and the
 * field codec goes through Instance. Editing a material read from scene data therefore leaves the
 * stored resource as it was.
 */
#include "engine/fx/Material.h"

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace eng {

void Material::SetShader(std::string shader) {
    if (shader.empty()) {
        Log::Warning("Material ", name, ": refused an empty shader name");
        return;
    }
    shader_ = std::move(shader);
}

// The shader is replaced, but try_emplace keeps values already here: if _Color is red here and
// blue in other, it stays red. Only missing properties arrive with other's values.
void Material::TakeShaderFrom(const Material& other) {
    shader_ = other.shader_;
    for (auto& [k, v] : other.floats_) floats_.try_emplace(k, v);
    for (auto& [k, v] : other.colors_) colors_.try_emplace(k, v);
}

// True for a property of either type, so a name held only as a colour passes here while GetFloat
// still gives 0.
bool Material::HasProperty(std::string_view property) const {
    return floats_.find(property) != floats_.end() || colors_.find(property) != colors_.end();
}

// NaN and infinity are refused and the previous value stays.
void Material::SetFloat(std::string_view property, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Material ", name, ": refused a non-finite value for ", property);
        return;
    }
    // The maps compare with std::less<>, so find takes the string_view directly; a std::string is
    // built only when the property is new.
    if (auto it = floats_.find(property); it != floats_.end()) it->second = value;
    else floats_.emplace(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.f : it->second;
}

void Material::SetColor(std::string_view property, Color value) {
    if (auto it = colors_.find(property); it != colors_.end()) it->second = value;
    else colors_.emplace(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::Clear() : it->second;
}

std::shared_ptr<Material> Material::Copy() const { return std::make_shared<Material>(*this); }

// Missing keys are accepted and keep the defaults, such as the "Standard" shader. One bad entry
// fails the whole material: the comma expression sets error, then returns nullptr.
std::shared_ptr<Material> Material::FromJson(const Json& j, std::string& error) {
    if (!j.is_object()) return error = "expected an object", nullptr;
    auto m = std::make_shared<Material>();
    if (j.contains("shader")) {
        if (!j["shader"].is_string() || j["shader"].get<std::string>().empty()) return error = "\"shader\" must be a name", nullptr;
        m->shader_ = j["shader"].get<std::string>();
    }
    if (j.contains("floats")) {
        if (!j["floats"].is_object()) return error = "\"floats\" must be an object", nullptr;
        for (auto& [k, v] : j["floats"].items()) {
            if (!v.is_number()) return error = "float \"" + k + "\" must be a number", nullptr;
            m->floats_[k] = v.get<float>();
        }
    }
    if (j.contains("colors")) {
        if (!j["colors"].is_object()) return error = "\"colors\" must be an object", nullptr;
        std::vector<std::string> errors;
        for (auto& [k, v] : j["colors"].items()) {
            FieldReadContext ctx;
            ctx.where = "color \"" + k + "\"";
            ctx.errors = &errors;
            Color c;
            // Passes on the codec's first message, or a general one if it left none.
            if (!FieldCodec<Color>::Read(v, c, ctx)) return error = errors.empty() ? ctx.where + ": bad colour" : errors.front(), nullptr;
            m->colors_[k] = c;
        }
    }
    return m;
}

std::shared_ptr<Material> Material::Instance(std::string_view name) {
    auto found = Assets::Find<Material>(name);
    return found ? found->Copy() : nullptr;
}

// Null is a valid value meaning no material. The two failures differ: a wrong JSON type leaves out
// unchanged, while an unknown name replaces it with a placeholder and still returns false.
bool FieldCodec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& out, FieldReadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        ExpectedError(ctx, "a material name", j);
        return false;
    }
    out = Material::Instance(j.get<std::string>());
    if (!out) {
        // still drawable: a plain material under the asked-for name
        out = std::make_shared<Material>();
        out->name = j.get<std::string>();
        ctx.Error("no material \"" + j.get<std::string>() + "\"");
        return false;
    }
    return true;
}

// Only the name is written, so property edits on a renderer's copy are lost when it is read back.
Json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& v, const FieldWriteContext&) {
    return v ? Json(v->name) : Json(nullptr);
}

} // namespace eng
