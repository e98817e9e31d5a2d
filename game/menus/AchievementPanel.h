#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"

class AchievementElement;
namespace eng {
class TypeRegistry;
class Button;
class RectTransform;
class ScrollRect;
}

// The achievement list of the main menu: one row per configured achievement, claimable rows first.
// Needs the achievement store (with its configs) to exist when it is created.
class AchievementPanel final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<eng::Button> CloseButton;
    eng::Prefab rowTemplate;                  // carries an AchievementElement
    eng::Ref<eng::RectTransform> content;
    std::vector<eng::Ref<AchievementElement>> elements;
    eng::Ref<eng::ScrollRect> ScrollRect;
    eng::ObjectRef NoticeIcon;

    void BuildUI();
    void RefreshAll();
    void SortElements();
    void CheckNoticeIcon();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    eng::Subscription storeUpdated;
};
