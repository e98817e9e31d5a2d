/*
 * Rewrites the caption each frame, then lets the subclass react through AfterWrite.
 */
#include "game/bosses/BossCaption.h"

#include <string>

#include "engine/ui/Text.h"

void BossCaption::OnStart() { FetchBoss(); }

void BossCaption::OnUpdate() {
    if (caption) caption->text = std::string(Text());
    AfterWrite();
}
