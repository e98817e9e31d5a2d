#pragma once
// A material: a shader name and named float and colour properties. Described in
// content/materials/<Name>.json as
//   {"shader": "Toon", "floats": {"_HitFlashAmount": 0}, "colors": {"_Color": "#FF8800", "_HitFlashColor": [1, 1, 1, 1]}}
// A shader's properties are the ones its material declares: taking the shader of another material
// also brings in the properties that material declares and this one lacks.
//
// Renderers own their materials: scene data gives each renderer fresh copies of the named materials,
// so changing one renderer's material never shows on another. Code that hands one material to several
// renderers shares it on purpose. A hit flash copies, edits and swaps arrays:
//   auto original = renderer.Materials();
//   std::vector<std::shared_ptr<Material>> flash;
//   for (auto& m : original) { auto f = m->Copy(); f->TakeShaderFrom(*FlashMaterial);
//                              if (f->HasProperty("_HitFlashAmount")) f->SetFloat("_HitFlashAmount", 0.5f); flash.push_back(f); }
//   renderer.SetMaterials(flash); ... renderer.SetMaterials(original);
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

class Material {
public:
    std::string name;

    [[nodiscard]] const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader);
    void TakeShaderFrom(const Material& other);

    // properties: Set adds a property the material lacks; Get of a missing one gives 0 / clear black
    [[nodiscard]] bool HasProperty(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    [[nodiscard]] float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    [[nodiscard]] Color GetColor(std::string_view property) const;
    [[nodiscard]] Color MainColor() const { return HasProperty("_Color") ? GetColor("_Color") : Color::White(); }
    void SetMainColor(Color c) { SetColor("_Color", c); }
    [[nodiscard]] const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    [[nodiscard]] const std::map<std::string, Color, std::less<>>& Colors() const { return colors_; }

    // a new, independent material with the same shader and values
    [[nodiscard]] std::shared_ptr<Material> Copy() const;

    [[nodiscard]] static std::shared_ptr<Material> FromJson(const Json& j, std::string& error);
    // A fresh copy of the named material resource; nullptr when there is none.
    [[nodiscard]] static std::shared_ptr<Material> Instance(std::string_view name);

private:
    std::string shader_ = "Standard";
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

// Scene data names a material resource; each field read makes the holder's own copy.
template <> struct FieldCodec<std::shared_ptr<Material>> {
    static constexpr const char* kKind = "material";
    static bool Read(const Json& j, std::shared_ptr<Material>& out, FieldReadContext& ctx);
    static Json Write(const std::shared_ptr<Material>& v, const FieldWriteContext&);
};

} // namespace eng
