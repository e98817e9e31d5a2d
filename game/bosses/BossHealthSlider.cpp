/*
 * Remembers the last health read, so that a bar whose boss has vanished still empties and goes,
 * while one that never had a boss is left alone.
 */
#include "game/bosses/BossHealthSlider.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Slider.h"

void BossHealthSlider::OnCreate() {
    slider = GetComponent<eng::Slider>();
    FetchBoss();
}

void BossHealthSlider::OnUpdate() {
    if (auto now = BossHealthNow()) lastHealth = now;
    else if (lastHealth) lastHealth = std::min(*lastHealth, 0.f);   // gone: it died, or the level removed it
    if (!lastHealth) return;
    if (slider && MaxVida != 0.f) slider->SetValue(*lastHealth / MaxVida);
    if (*lastHealth <= 0.f) world().Destroy(Object());
}
