/*
 * Stateless helpers called from the scripts' triggers, buttons and routines. Both load paths look
 * for the scene before asking for it, and a refusal comes back as false. The caller owns the
 * `warned` flag, and both paths share it, so a script that has logged one kind of refusal stays
 * quiet about the other.
 */
#include "game/missions/legacy/LegacySceneFlow.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/missions/ChangeSceneManager.h"
#include "game/player/legacy/LegacyDisplay.h"

bool LegacySceneFlow::IsPlayer(const eng::Collider& other) { return other.CompareTag("Player"); }

bool LegacySceneFlow::Load(eng::Component& who, int buildIndex, bool& warned) {
    eng::World& world = who.world();
    if (!world.HasScene(buildIndex)) {
        if (!warned)
            eng::Log::Warning(who.TypeName(), " on ", who.gameObject().Path(), ": build index ", buildIndex,
                              " holds no scene; staying in this one");
        warned = true;
        return false;
    }
    return world.LoadScene(buildIndex);
}

bool LegacySceneFlow::LoadNext(eng::Component& who, bool& warned) {
    ChangeSceneManager* changer = ChangeSceneManager::Instance.Get();
    if (!changer) {
        if (!warned) eng::Log::Warning(who.TypeName(), " on ", who.gameObject().Path(), ": no ChangeSceneManager in the scene; staying in this one");
        warned = true;
        return false;
    }
    // With scene 4 current, next is 5: the changer loads it if the build has it, otherwise Load
    // refuses it and logs.
    const int next = changer->CurrentSceneIndex + 1;
    if (!who.world().HasScene(next)) return Load(who, next, warned);   // refused there, with its one line
    return changer->LoadNextScene();
}

void LegacySceneFlow::MoveTo(eng::GameObject& object, eng::vec3 position) { object.transform().SetPosition(position); }

void LegacySceneFlow::Play(const eng::Ref<eng::AudioSource>& sound) {
    if (auto* s = sound.Get()) s->Play();
}

// The text reference is taken by value so that the routine still holds it after the wait, when the
// caller has long returned.
eng::Routine LegacySceneFlow::ShowFor(eng::Ref<eng::Text> text, float seconds) {
    LegacyDisplay::Show(text, true);
    co_await eng::Seconds{seconds};
    LegacyDisplay::Show(text, false);
}
