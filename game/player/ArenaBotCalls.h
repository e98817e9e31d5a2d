#pragma once
// The arena bot (`FakePlayer`) as the player's equipment, models, avatar assembly and the medkit reach
// it: by the names below, each declared once with the parameters it takes.
#include "engine/core/ByName.h"
#include "engine/core/Math.h"
#include "game/player/StunType.h"

namespace arena_bot {

inline constexpr eng::TypeName FakePlayer{"FakePlayer"};

// state the equipment reads and sets
inline constexpr eng::FieldName<bool> IsBonking{"IsBonking"};
inline constexpr eng::FieldName<bool> IsTimeStopped{"IsTimeStopped"};
inline constexpr eng::FieldName<bool> IsAttacking{"IsAttacking"};
// the avatar parts the assembly hands it
inline constexpr eng::FieldName<eng::ObjectRef> Character{"Character"};
inline constexpr eng::FieldName<eng::ObjectRef> WheelChair{"WheelChair"};

// skills and model events
inline constexpr eng::MethodName<> KungLaoHatSkill{"KungLaoHatSkill"};
inline constexpr eng::MethodName<> NormalAttackDealingDamage{"NormalAttackDealingDamage"};
inline constexpr eng::MethodName<bool> TurnWheelChairTrails{"TurnWheelChairTrails"};
inline constexpr eng::MethodName<> UpdateEquipment{"UpdateEquipment"};

// the damage contract: damage with the dealer's direction and whether the player dealt it, and the stun
inline constexpr eng::MethodName<float, eng::vec3, bool> TakeDamage{"TakeDamage"};
inline constexpr eng::MethodName<float, StunType> ApplyStun{"ApplyStun"};
// the medkit's heal
inline constexpr eng::MethodName<float> Heal{"Heal"};

inline constexpr eng::NamedUse kUses[] = {
    eng::Use(FakePlayer, IsBonking),       eng::Use(FakePlayer, IsTimeStopped),
    eng::Use(FakePlayer, IsAttacking),     eng::Use(FakePlayer, Character),
    eng::Use(FakePlayer, WheelChair),      eng::Use(FakePlayer, KungLaoHatSkill),
    eng::Use(FakePlayer, NormalAttackDealingDamage), eng::Use(FakePlayer, TurnWheelChairTrails),
    eng::Use(FakePlayer, UpdateEquipment), eng::Use(FakePlayer, TakeDamage),
    eng::Use(FakePlayer, ApplyStun),       eng::Use(FakePlayer, Heal),
};

} // namespace arena_bot
