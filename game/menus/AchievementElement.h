#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/core/AchievementConfig.h"

namespace eng {
class TypeRegistry;
class Button;
class Image;
class Text;
}

// One row of the achievement list: the next stage to reach, its progress and reward, and its claim.
class AchievementElement final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<eng::Button> claimButton;
    eng::Ref<eng::Text> missionText, progressText, rewardText;
    eng::ObjectRef doneText;
    eng::Ref<eng::Image> progressBarImage;   // filled
    std::string canClaimProgressBarSprite, cantClaimProgressBarSprite;
    std::string canClaimButtonSprite, cantClaimButtonSprite;

    AchievementConfig config;
    bool canClaim = false;

    void Setup(const AchievementConfig& achievement);
    void Refresh();
    void OnClaim();
    [[nodiscard]] int GetPriority() const;   // 0 claimable, 1 in progress, 2 finished
    [[nodiscard]] std::string GetId() const { return config.id; }

    // What the row says for a requirement of R.
    [[nodiscard]] static std::string MissionText(const AchievementConfig& achievement, int required);

private:
    void OnDestroy() override;
    [[nodiscard]] bool IsFinished() const;
};
