#pragma once
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

// The state behind a Tween handle; only the Tweens module and the handle touch it.
struct TweenRecord {
    struct Item {                     // one entry of a sequence's timeline
        float at = 0.f;               // s from the sequence start
        Tween child;                  // a nested tween, or null for a callback
        std::function<void()> callback;
    };

    uint32_t generation = 1;
    bool alive = false;
    bool nested = false;              // owned by a sequence, which plays it
    bool isSequence = false;

    TweenTarget target;
    float duration = 0.f;             // s of one loop (sequences: computed when they start)
    float delay = 0.f;
    Ease ease = Ease::OutQuad;
    int loops = 1;                    // -1 forever
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    bool paused = false;
    std::function<void()> onUpdate, onComplete;

    // value tweens: capture reads the start value, apply writes the value at an eased fraction
    std::function<void(bool relative)> capture;
    std::function<void(float eased)> apply;

    // playback
    float delayLeft = 0.f;
    bool delayTaken = false;
    bool started = false;
    bool completed = false;
    float position = 0.f;             // s since the delay ended

    // sequences
    std::vector<Item> items;
    float intervalEnd = 0.f;          // end of the last appended interval or item
    float lastAppendAt = 0.f;
    float lastLocal = -1.f;           // where the timeline was at the previous step (callbacks fire once)
    int lastLoop = 0;
};

} // namespace eng
