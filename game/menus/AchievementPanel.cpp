/*
 * Builds one row per configured achievement and keeps the rows current, sorted and in step with a
 * notice icon. Rows are created once, on creation; each store update and each enabling then runs
 * RefreshAll, which redraws the rows, reorders them and sets the icon. The store must exist by
 * creation, because the rows are not built again later.
 */
#include "game/menus/AchievementPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/AchievementManager.h"
#include "game/core/TweenController.h"
#include "game/menus/AchievementElement.h"

// Rows are built before subscribing, so the first update already finds them in the list.
void AchievementPanel::OnCreate() {
    BuildUI();
    eng::Ref<AchievementPanel> self = Self<AchievementPanel>();
    storeUpdated = AchievementManager::OnAchievementUpdated.Subscribe([self] {
        if (self) self->RefreshAll();
    });
}

void AchievementPanel::OnEnable() {
    // The list first takes its new order and size; scrolled before, the top row could start hidden.
    RefreshAll();
    if (eng::ScrollRect* scroll = ScrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.f);
}

// The tween controller is looked up at click time, so it need not exist yet when the panel starts;
// without one the click does nothing.
void AchievementPanel::OnStart() {
    if (eng::Button* close = CloseButton.Get()) {
        eng::Ref<AchievementPanel> self = Self<AchievementPanel>();
        close->onClick.AddListener([self] {
            if (!self) return;
            if (TweenController* t = TweenController::Instance.Get()) t->FadeToggle(self->Object(), false, 0.2f);
        });
    }
}

// The close button is a separate object that may outlive the panel, so its listeners are removed
// along with the store subscription.
void AchievementPanel::OnDestroy() {
    if (eng::Button* close = CloseButton.Get()) close->onClick.RemoveAllListeners();
    storeUpdated.Reset();
}

// Appends to elements without clearing it, so a second call would add every row again. A missing
// store, template or content leaves the list empty and logs an error.
void AchievementPanel::BuildUI() {
    AchievementManager* store = AchievementManager::Instance.Get();
    if (!store) {
        eng::Log::Error("Achievement panel: no achievement store when the panel was created");
        return;
    }
    eng::RectTransform* parent = content.Get();
    if (!rowTemplate || !parent) {
        eng::Log::Error("Achievement panel: row template or content missing");
        return;
    }
    for (const AchievementConfig& config : store->configs) {
        eng::ObjectRef row = world().Instantiate(rowTemplate, &parent->transform());
        eng::Ref<AchievementElement> element = row ? row->GetComponent<AchievementElement>() : eng::Ref<AchievementElement>();
        if (!element) {
            eng::Log::Error("Achievement panel: the row template has no AchievementElement");
            if (row) world().Destroy(row);
            // Gives up instead of going on, since every row comes from the same template and the
            // next would fail alike.
            return;
        }
        element->Setup(config);
        elements.push_back(element);
    }
}

void AchievementPanel::RefreshAll() {
    for (auto& e : elements)
        if (AchievementElement* row = e.Get()) row->Refresh();
    SortElements();
    CheckNoticeIcon();
}

// Dead references are erased first because the comparison dereferences both sides unchecked. Rows
// with priority and id (1, "B"), (0, "C"), (0, "A") end up as A, C, B.
void AchievementPanel::SortElements() {
    std::erase_if(elements, [](const eng::Ref<AchievementElement>& e) { return !e; });
    std::stable_sort(elements.begin(), elements.end(), [](const auto& a, const auto& b) {
        const int pa = a->GetPriority(), pb = b->GetPriority();
        if (pa != pb) return pa < pb;
        return a->config.id < b->config.id;   // ordinal: "A10" before "A9"
    });
    // The sorted position becomes the sibling index, which puts the rows in that order under
    // content.
    for (size_t i = 0; i < elements.size(); ++i) elements[i]->transform().SetSiblingIndex(int(i));
    // Rebuilt at once, not at the next layout pass, so that OnEnable scrolls a list that already
    // has its final size.
    if (eng::RectTransform* parent = content.Get()) eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
}

// Asks the store, not the rows, so the icon is right even if no row could be built; without a
// store it is turned off.
void AchievementPanel::CheckNoticeIcon() {
    AchievementManager* store = AchievementManager::Instance.Get();
    if (eng::GameObject* badge = NoticeIcon.Get()) badge->SetActive(store && store->HasClaimableAchievement());
}

void AchievementPanel::Register(eng::TypeRegistry& registry) {
    registry.Add<AchievementPanel>("AchievementPanel")
        .Field("CloseButton", &AchievementPanel::CloseButton)
        .Field("rowTemplate", &AchievementPanel::rowTemplate)
        .Field("content", &AchievementPanel::content)
        .Field("ScrollRect", &AchievementPanel::ScrollRect)
        .Field("NoticeIcon", &AchievementPanel::NoticeIcon)
        .Method("RefreshAll", &AchievementPanel::RefreshAll)
        .Method("CheckNoticeIcon", &AchievementPanel::CheckNoticeIcon);
}
