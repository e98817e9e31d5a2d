/*
 * Describes prefabs as JSON and registers them under resource paths, so code under test finds them
 * by name as it would find loaded content. A "ref" in the JSON names a child object, which is how
 * a component field gets its mount or renderer. The test class clears the prefab registry before
 * adding its templates and again when it is destroyed, because the registry outlives a single
 * test.
 */
#pragma once
// A world with a temporary data folder, the game's types, small wheelchair and skin templates in the
// resource folders and a build list long enough to stand in the racing levels and the main menu.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/PauseMenu.h"
#include "support/GameFixture.h"

namespace avatartest {

// The name is both the lookup key and the name inside the data, so it must carry its folder, as in
// "Characters/uncle".
inline eng::Prefab AddTemplate(const std::string& name, eng::Json object) {
    auto p = std::make_shared<eng::PrefabData>();
    p->name = name;
    p->file = "test:" + name;
    p->object = std::move(object);
    eng::Assets::Add<eng::PrefabData>(name, p);
    return p;
}

// A wheelchair with a seat renderer, a skin mount and every equipment mount (the jetpack's optional).
inline eng::Json WheelChairJson(bool jetpackMount = true) {
    // Each ref has to match the name of a child listed below.
    eng::Json fields = {{"CharacterSpawnPos", {{"ref", "Spawn"}}},
                        {"WheelChairMeshRenderers", eng::Json::array({{{"ref", "Seat"}}})},
                        {"PistolPos", {{"ref", "Pistol"}}},
                        {"BombPos", {{"ref", "Bomb"}}}};
    eng::Json children = eng::Json::array({
        {{"name", "Seat"}, {"components", eng::Json::array({{{"type", "MeshRenderer"}, {"fields", {{"mesh", "box"}}}}})}},
        {{"name", "Spawn"}, {"position", {0, 0.5, 0}}},
        {{"name", "Pistol"}, {"position", {0.3, 0.4, 0}}},
        {{"name", "Bomb"}, {"position", {-0.3, 0.4, 0}}}});
    if (jetpackMount) {
        // The field and its child are added together, so the variant without a jetpack has no
        // reference to a child that does not exist.
        fields["JetpackPos"] = {{"ref", "Jetpack"}};
        children.push_back({{"name", "Jetpack"}, {"position", {0, 0.8, -0.3}}});
    }
    return {{"name", "Chair"}, {"components", eng::Json::array({{{"type", "WheelChair"}, {"fields", fields}}})}, {"children", children}};
}

// Two skinned renderers here and one seat renderer on the chair make the three that a complete
// avatar has.
inline eng::Json CharacterJson() {
    return {{"name", "Skin"},
            {"components", eng::Json::array({{{"type", "Character"},
                                              {"fields", {{"skinnedMeshRenderer", eng::Json::array({{{"ref", "Body"}}, {{"ref", "Head"}}})},
                                                          {"HatPos", {{"ref", "Hat"}}},
                                                          {"ClockPos", {{"ref", "Clock"}}}}}}})},
            {"children", eng::Json::array({
                {{"name", "Body"}, {"components", eng::Json::array({{{"type", "SkinnedMeshRenderer"}, {"fields", {{"mesh", "capsule"}}}}})}},
                {{"name", "Head"}, {"components", eng::Json::array({{{"type", "SkinnedMeshRenderer"}, {"fields", {{"mesh", "sphere"}}}}})}},
                {{"name", "Hat"}, {"position", {0, 1.1, 0}}},
                {{"name", "Clock"}, {"position", {-0.3, 0.3, 0}}}})}};
}

class AvatarTest : public testsupport::GameTest {
protected:
    AvatarTest() {
        eng::Assets::ClearKind<eng::PrefabData>();
        AddTemplate("WheelChairs/Wheelchair", WheelChairJson());
        AddTemplate("WheelChairs/NoJetpack", WheelChairJson(false));
        AddTemplate("Characters/uncle", CharacterJson());
        AddTemplate("Characters/granny", CharacterJson());
        std::vector<eng::SceneEntry> scenes;
        // Gives build indexes 0 to 24. Each loader reports success without creating anything, so
        // loading a level only changes which scene is active.
        for (int i = 0; i < 25; ++i)
            scenes.push_back({"Scene" + std::to_string(i), [](eng::World&, eng::Scene&) { return true; }});
        world.SetBuildList(std::move(scenes));
    }
    ~AvatarTest() override { eng::Assets::ClearKind<eng::PrefabData>(); }

    // Looks the module up in the test's own world, so queued keys and joysticks reach that world
    // alone.
    eng::Input& input() { return world.GetModule<eng::Input>(); }
};

} // namespace avatartest
