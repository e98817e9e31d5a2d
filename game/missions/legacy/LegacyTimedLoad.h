#pragma once
#include "engine/core/Component.h"

// A title card or cutscene of the older game: a while after its first frame it moves on to a fixed
// build index.
class LegacyTimedLoad : public eng::Component {
protected:
    [[nodiscard]] virtual float Delay() const = 0;        // s of game time
    [[nodiscard]] virtual int BuildIndex() const = 0;

private:
    void OnStart() override;
    static eng::Routine LoadLater(LegacyTimedLoad* self);
    bool warned = false;
};
