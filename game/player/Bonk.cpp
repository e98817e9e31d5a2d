/*
 * Runs the bat's swing as a routine and deals its damage separately. BonkSkill or
 * BonkSkillFakePlayer names the owner and starts SwingRoutine, which marks the owner as bonking
 * for the whole series, while DealingDamage does one hit check per call. A time stop freezes the
 * animator and the routine's timer together, so they stay in step. If the bat is disabled in
 * mid-swing, OnDisable does the clean-up the routine can no longer reach.
 */
#include "game/player/Bonk.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/arena/FakePlayer.h"
#include "game/player/DamageTargets.h"
#include "game/player/EquipmentUpgrade.h"
#include "game/player/PlayerController.h"
#include "game/player/PvpTimeStopController.h"

void Bonk::OnCreate() {
    stopStart = PvpTimeStopController::OnTimeStopStart.Subscribe([this](eng::ObjectRef) {
        isTimeStopped = true;
        if (animator) animator->speed = 0.f;
    });
    stopEnd = PvpTimeStopController::OnTimeStopEnd.Subscribe([this] {
        isTimeStopped = false;
        if (animator) animator->speed = 1.f;
    });
}

void Bonk::OnDestroy() {
    // The handlers capture this, so they must be gone before the component is.
    stopStart.Reset();
    stopEnd.Reset();
}

void Bonk::OnDisable() {
    // A swing cut short (the model hidden by a loadout pass, or the bat gone) must not leave its owner
    // locked out of every other skill.
    if (!swinging) return;
    StopRoutine(swing);
    swinging = false;
    SetOwnerBonking(false);
    if (Trail) Trail->Stop();
}

// An owner already set is kept. Otherwise a PlayerController in the parents wins, and only without
// one does the walk up from the bat's own transform look for a bot. For a bot the object is
// stored, not its component.
void Bonk::FindOwner() {
    if (playerController || fakePlayer) return;
    playerController = GetComponentInParent<PlayerController>();
    if (playerController) return;
    for (eng::Transform* t = &transform(); t; t = t->Parent())
        if (t->gameObject().GetComponent<FakePlayer>()) {
            fakePlayer = t->gameObject().Self();
            return;
        }
}

void Bonk::OnStart() {
    if (!animator) animator = GetComponentInChildren<eng::Animator>(true);
    // The owner is looked up here, whether or not a swing or the scene named it first: bots and the
    // arena play without upgrades.
    FindOwner();
    const bool bot = bool(fakePlayer);
    const bool arena = playerController && playerController->IsPVP;
    if (bot || arena) return;
    // The multiplier is added as it is, with no value per level: at 3, Damage goes from 10 to 13.
    if (auto level = EquipmentUpgrade::Multiplier("Baseball bat")) {
        damageBonus = *level;
        Damage += damageBonus;
    }
}

void Bonk::BonkSkill(eng::Ref<PlayerController> player) {
    if (!player) return;
    playerController = player;
    StartSwing();
}

void Bonk::BonkSkillFakePlayer(eng::ObjectRef bot) {
    if (!bot) return;
    fakePlayer = bot;
    StartSwing();
}

void Bonk::StartSwing() {
    // A new call restarts the series instead of running two timers side by side. The stopped
    // routine never reaches its closing lines, but the new one sets the same flags again and
    // clears them at its end.
    if (swinging) StopRoutine(swing);
    swing = StartRoutine(SwingRoutine());
}

void Bonk::SetOwnerBonking(bool on) {
    // Player and bot are handled separately because they hold the flag differently: the player
    // through a setter, the bot as a plain field on its FakePlayer.
    if (playerController) playerController->SetIsBonking(on);
    if (fakePlayer)
        if (auto bot = fakePlayer->GetComponent<FakePlayer>()) bot->IsBonking = on;
}

eng::Routine Bonk::SwingRoutine() {
    swinging = true;
    if (Trail) Trail->Play();
    SetOwnerBonking(true);
    const float length = GetAnimLength(attackAnimName);
    if (animator) animator->Play(attackAnimName);
    // The loop only waits; the attack animation was started once above. With 5 repeats and the 0.5
    // s fallback length the owner stays locked for about 2.5 s. Each pass restarts its timer at 0,
    // so the overshoot of its last frame is not carried over.
    for (int i = 0; i < repeatCount; ++i) {
        float timer = 0.f;
        while (timer < length) {
            co_await eng::NextFrame{};
            // Frames still pass during a time stop, but they do not count towards the swing.
            if (!isTimeStopped) timer += world().time().deltaTime;
        }
    }
    if (animator) animator->Play(idleAnimName);
    SetOwnerBonking(false);
    if (Trail) Trail->Stop();
    swinging = false;
}

float Bonk::GetAnimLength(const std::string& name) const {
    if (animator)
        if (auto length = animator->ClipLength(name)) return *length;
    // Without an animator or a clip of that name the swing still needs a length, or the owner's
    // lock would end at once.
    return 0.5f;
}

void Bonk::DealingDamage() {
    if (BaseballBatSFX) BaseballBatSFX->Play();
    const int ownLayer = gameObject().Layer();
    const eng::vec3 center = AttackPoint ? AttackPoint->Position() : transform().Position();
    // The hit area is centred on AttackPoint, but the hit direction is measured from the bat's own
    // transform.
    const eng::vec3 from = transform().Position();
    DamageArgs args;
    args.amount = float(Damage);
    args.fromPlayer = eng::Layers::LayerToName(ownLayer) == "Team1";
    // The cast turns an EnemyLayer of -1 into a mask with every bit set, so all layers pass.
    for (auto& collider : DamageDispatch::Overlap(world(), center, AttackRange, uint32_t(EnemyLayer))) {
        if (!collider || collider->gameObject().Layer() == ownLayer) continue;
        eng::GameObject& target = collider->gameObject();
        args.direction = DamageDispatch::DirectionFrom(from, collider->transform().Position());
        // Every row is tried on the target. The event goes out only when a row took effect and is
        // marked Score, so ordinary damage does not raise it.
        for (const DamageTarget& row : damage_targets::BatSwing)
            if (DamageDispatch::Apply(target, row, args) && row.then == DamageThen::Score && OnHitEnemy.HasListeners())
                OnHitEnemy.Raise();
    }
}

// The registered name BonkSkill leads to BonkSkillFakePlayer, so a call by that name has to pass
// the bot's object, not a PlayerController.
void Bonk::Register(eng::TypeRegistry& registry) {
    registry.Add<Bonk>("Bonk")
        .Field("AttackRange", &Bonk::AttackRange)
        .Field("Damage", &Bonk::Damage)
        .Field("EnemyLayer", &Bonk::EnemyLayer)
        .Field("AttackPoint", &Bonk::AttackPoint)
        .Field("animator", &Bonk::animator)
        .Field("repeatCount", &Bonk::repeatCount)
        .Field("attackAnimName", &Bonk::attackAnimName)
        .Field("idleAnimName", &Bonk::idleAnimName)
        .Field("playerController", &Bonk::playerController)
        .Field("fakePlayer", &Bonk::fakePlayer)
        .Field("damageBonus", &Bonk::damageBonus)
        .Field("Trail", &Bonk::Trail)
        .Field("BaseballBatSFX", &Bonk::BaseballBatSFX)
        .Field("isTimeStopped", &Bonk::isTimeStopped)
        .Method("DealingDamage", &Bonk::DealingDamage)
        .Method("BonkSkill", &Bonk::BonkSkillFakePlayer);
}
