/*
 * Restarts a shrink on every enable and stops it on disable, so each showing begins at the full
 * start scale.
 */
#include "game/core/ScaleDownRange.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

void ScaleDownRange::OnEnable() {
    transform().SetLocalScale(startScale);
    scaleTween.Kill();
    // OutCubic does most of the shrinking early: with the defaults, x and z go from 6 to 2.5 in
    // the first 0.2 s.
    scaleTween = world().GetModule<eng::Tweens>().Scale(transform(), targetScale, duration).SetEase(eng::Ease::OutCubic);
}

void ScaleDownRange::OnDisable() { scaleTween.Kill(); }

void ScaleDownRange::Register(eng::TypeRegistry& registry) {
    registry.Add<ScaleDownRange>("ScaleDownRange")
        .Field("startScale", &ScaleDownRange::startScale)
        .Field("targetScale", &ScaleDownRange::targetScale)
        .Field("duration", &ScaleDownRange::duration);
}
