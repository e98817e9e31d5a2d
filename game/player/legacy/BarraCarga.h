#pragma once
#include "engine/core/Component.h"

namespace eng {
class Slider;
class TypeRegistry;
} // namespace eng

// A charge bar: each use shows what is left of a full bar, and the next use starts full again.
class BarraCarga final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<BarraCarga> instance;   // the last one created

    eng::Ref<eng::Slider> barra;
    int maxBarra = 100;
    int currentBarra = 0;

    void useBarra(int poder);

private:
    void OnCreate() override;
    void OnStart() override;
};
