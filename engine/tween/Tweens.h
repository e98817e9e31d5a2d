#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/tween/Tween.h"

namespace eng {

class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;
class Slider;
struct TweenRecord;

// The tweens of a world, stepped once per frame after the late-frame hooks. A tween starts on the
// first step after it was made: it reads its start value when its delay is over, so a value set right
// after making it (a scale of 0 before growing) is where it starts. Scaled tweens follow game time
// (they hold at a time scale of 0), unscaled ones real time.
class Tweens final : public Module {
public:
    explicit Tweens(World& world);
    ~Tweens() override;

    // values through a getter and a setter. A component that tweens its own fields this way should
    // SetTarget(*this): the lambdas hold no handle, and the target is what ends the tween with it.
    Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween To(std::function<int()> get, std::function<void(int)> set, int end, float duration);   // rounded
    Tween To(std::function<vec2()> get, std::function<void(vec2)> set, vec2 end, float duration);
    Tween To(std::function<vec3()> get, std::function<void(vec3)> set, vec3 end, float duration);
    Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // from a fixed start, every value handed to onValue (a counting label)
    Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

    // transforms
    Tween Move(Transform& transform, vec3 end, float duration);
    Tween LocalMove(Transform& transform, vec3 end, float duration);
    Tween Scale(Transform& transform, vec3 end, float duration);
    Tween Scale(Transform& transform, float end, float duration) { return Scale(transform, vec3(end), duration); }

    // UI
    Tween AnchorPos(RectTransform& rect, vec2 end, float duration);
    Tween AnchorPosX(RectTransform& rect, float end, float duration);
    Tween AnchorPosY(RectTransform& rect, float end, float duration);
    Tween Fade(CanvasGroup& group, float end, float duration);
    Tween Fade(Graphic& graphic, float end, float duration);          // image or text alpha
    Tween ColorTo(Graphic& graphic, Color end, float duration);       // image or text colour
    Tween FillAmount(Image& image, float end, float duration);
    Tween SliderValue(Slider& slider, float end, float duration);     // notifies like a drag would

    // sequences
    Tween NewSequence();

    // Kills the running tweens and sequences of a target (an object: everything on it; a component:
    // that component's). Complete jumps each to its end and runs its OnComplete once. Returns how many.
    int Kill(const TweenTarget& target, bool complete = false);
    void KillAll(bool complete = false);
    [[nodiscard]] bool IsTweening(const TweenTarget& target) const;
    [[nodiscard]] int ActiveCount() const;    // top-level tweens and sequences alive

    void Run(Phase phase) override;

private:
    friend class Tween;
    [[nodiscard]] TweenRecord* Find(Tween handle) const;
    Tween Make(TweenTarget target, float duration);
    template <class T>
    Tween MakeValue(TweenTarget target, std::function<T()> get, std::function<void(T)> set, T end, float duration);

    void Step(TweenRecord& r, float dt);
    void Goto(TweenRecord& r, float position);
    void GotoSequence(TweenRecord& r, int loop, float local);
    bool StepChild(TweenRecord& child, float childPosition);   // true when it reached its end
    void Complete(TweenRecord& r);
    void Release(uint32_t index);
    void Adopt(TweenRecord& sequence, Tween child, float at);
    [[nodiscard]] float FullDuration(const TweenRecord& r) const;  // delay + loops, -1 forever
    [[nodiscard]] float SequenceLength(const TweenRecord& r) const;

    std::vector<std::unique_ptr<TweenRecord>> records_;   // slot 0 is the null handle
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;                       // top-level, in creation order
    std::vector<uint32_t> stepping_;                     // the frame's copy of active_, kept for reuse
};

} // namespace eng
