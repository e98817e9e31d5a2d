#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class Text;
class TypeRegistry;
} // namespace eng

// The arena's result board: the combatants by place, coins by the human's place (doubled once for an
// advert), home, or straight back into matchmaking.
class EndPVPPanel final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr const char* kPlayAgainKey = "PlayAgainPVP";

    // scene data
    std::vector<eng::Ref<eng::Text>> PlayerName;       // in place order
    std::vector<eng::Ref<eng::Image>> PlayerAvatar;
    std::vector<eng::Ref<eng::RectTransform>> RankElement;
    eng::Ref<eng::RectTransform> ResultText, RewardBoard;
    eng::Ref<eng::Text> RewardText;                    // counts up through its coin counter
    eng::Ref<eng::Button> ReplayButton, HomeButton, WatchAdX2Reward;

    int coinReward = 0;

    // The coins for a place, drawn with both bounds included; 0 for a place outside 1..4.
    [[nodiscard]] static int RewardFor(int rank);
    void Replay();
    void Home();

private:
    void OnStart() override;
    void OnDestroy() override;
    void FillRows();
};
