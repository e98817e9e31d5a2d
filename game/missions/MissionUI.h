#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class Button;
class TypeRegistry;
} // namespace eng

// The level's briefing: open when the level starts and holding the game still until its start button;
// reopened from the level screen, it holds the game again until closed or started.
class MissionUI final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Event<> OnClickClearMissionButton;   // the start button

    // scene data
    eng::Ref<eng::Button> MissionButton;       // on the level screen: reopens the briefing
    eng::ObjectRef MissionPanel;
    eng::Ref<eng::Button> CloseMissionPanelButton;
    eng::Ref<eng::Button> ClearMissionPanelButton;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void Open();
    void Close();
    void Start();
};
