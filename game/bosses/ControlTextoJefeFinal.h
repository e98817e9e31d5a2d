#pragma once
#include "game/bosses/BossCaption.h"

class SuSController;

// The final boss's caption, with its opening banner shown for the first 8 s of the scene.
class ControlTextoJefeFinal final : public BossCaption {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::ObjectRef cartelInicio;       // scene data: the opening banner
    eng::Ref<SuSController> sus;      // taken from obj on the first frame

private:
    void OnStart() override;
    void FetchBoss() override;
    [[nodiscard]] std::string_view Text() const override { return "Bob: "; }
    eng::Routine Banner();
};
