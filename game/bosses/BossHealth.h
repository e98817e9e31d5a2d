#pragma once
#include "game/bosses/BossCaption.h"

class BossScript;

// The level-2 boss's caption, which also moves the game on to the next scene 6 s after the boss's health
// first reaches 0, also when the boss is already gone.
class BossHealth final : public BossCaption {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<BossScript> health;   // taken from obj on the first frame
    [[nodiscard]] bool SceneChangePending() const { return pending; }

private:
    void FetchBoss() override;
    [[nodiscard]] std::string_view Text() const override { return "Beatrice: "; }
    void AfterWrite() override;
    eng::Routine ChangeScene();

    bool fetched = false;
    bool pending = false;
};
