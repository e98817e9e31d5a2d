/*
 * Holds, for each attack, a constant table of the receiver types it can reach and the member
 * function it calls on each. A dealer takes one table as a span and has DamageDispatch try its
 * rows on what it hit. Rows match the exact class, so a class derived from a listed one needs a
 * row of its own. How the dealer's values are passed follows at compile time from the member
 * function's signature, so changing that signature changes the call. An attack has no effect,
 * through its table, on a type that is not listed there.
 */
#include "game/player/DamageTargets.h"

#include "game/enemies/ExplosionAuto.h"
#include "game/enemies/ExplosionTrain.h"
#include "game/enemies/PanchoCarroController.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/enemies/legacy/BazookaEnemyMotocierra.h"
#include "game/enemies/legacy/BazookaEnemySombrero.h"
#include "game/enemies/legacy/Enemy.h"
#include "game/enemies/legacy/EnemyAttack.h"
#include "game/enemies/legacy/EnemyChainsaw.h"
#include "game/enemies/legacy/PoliMedikitSombrero.h"
#include "game/enemies/legacy/PoliScript.h"
#include "game/enemies/legacy/PoliScriptMedikit.h"
#include "game/enemies/legacy/PoliScriptMoto.h"
#include "game/enemies/legacy/PoliScriptSombrero.h"
#include "game/enemies/legacy/bazookaEnemy.h"
#include "game/enemies/legacy/npc.h"
#include "game/arena/FakePlayer.h"
#include "game/bosses/AutoAtaque.h"
#include "game/bosses/BossScript.h"
#include "game/bosses/HatBoss.h"
#include "game/bosses/MotocierraBoss.h"
#include "game/bosses/SniperFinger.h"
#include "game/bosses/SuSController.h"
#include "game/bosses/SusControllerFaseDos.h"
#include "game/bosses/WheelChairBoss.h"
#include "game/missions/Mouse.h"
#include "game/missions/legacy/ControladorBarril.h"
#include "game/missions/props/BreakableWall.h"
#include "game/missions/props/Tree.h"
#include "game/player/PlayerController.h"

namespace damage_targets {
namespace {

using damage_rows::Typed;
using damage_rows::TypedAtImpactPos;

// Already the default of Typed; it is written out only in rows that go on to give a fixed amount,
// since that parameter comes after it.
constexpr auto kNothing = DamageThen::Nothing;
constexpr auto kEffect = DamageThen::Effect;
// Used by the projectile table alone. Rows there without it still call their operation but ask the
// dealer for no blood, as with the four TakeDamageByHat rows and SniperFinger.
constexpr auto kBlood = DamageThen::Blood;
// Replaces the dealer's amount in DamageDispatch::Run: a dealer that hands over 5 still stuns such
// a receiver for 1.
constexpr float kOneSecond = 1.f;

// A row whose receiver class is in the game, called typed.
#define TYPED(Receiver, Operation, ...) Typed<Receiver, &Receiver::Operation>(#Receiver, #Operation __VA_OPT__(, ) __VA_ARGS__)
// The same, with the dealer's effect at the receiver's ImpactPos.
#define AT_IMPACT_POS(Receiver, Operation) \
    TypedAtImpactPos<Receiver, &Receiver::Operation, &Receiver::ImpactPos>(#Receiver, #Operation)

// The player's damage is overloaded: with the dealer's direction (a push) or without.
constexpr void (PlayerController::*kPlayerHitFrom)(float, eng::vec3) = &PlayerController::TakeDamage;
// The typed constant picks the overload, which the TYPED macro cannot do because the bare name is
// ambiguous as a template argument. The choice also decides what is passed: this one receives the
// amount alone, the one above the amount and the direction. Projectiles use this form; the thrown
// bomb and the bat use the other.
constexpr void (PlayerController::*kPlayerHit)(float) = &PlayerController::TakeDamage;
// A bot takes the dealer's direction, and is only hurt when there is none.
constexpr auto kBotHit = &FakePlayer::TakeDamageFromDealer;

// The whack-a-mole target: blood and a point, only while it is up.
constexpr DamageTarget WhackAMole() {
    // Starting from an ordinary typed row fills in the names, the exact type test and the Score
    // follow-up, so only the call has to be replaced.
    DamageTarget t = TYPED(Mouse, SpawnBloodFX, DamageThen::Score);
    // The lambda must stay without captures, because call is a plain function pointer and the row
    // has to remain a compile-time constant. The cast inside relies on the dispatcher having run
    // the row's type test first.
    t.call = [](eng::Component& c, const DamageArgs&) {
        auto& mouse = static_cast<Mouse&>(c);
        // False tells the dispatcher that the operation did not run. Apply then returns nullptr
        // and ApplyToEach counts nothing, so a hidden target gives the dealer no match to score.
        // Once it is up, the blood is spawned and true makes it count.
        if (mouse.GetMiceHidingStatus()) return false;
        mouse.SpawnBloodFX();
        return true;
    };
    return t;
}

//                                 receiver                 operation                      then
constexpr DamageTarget kProjectile[] = {
    TYPED(PoliScriptSombrero,      TakeDamageByHat),
    TYPED(BazookaEnemySombrero,    TakeDamageByHat),
    TYPED(PoliScriptMedikit,       TakeDamageByHat),
    TYPED(PoliMedikitSombrero,     TakeDamageByHat),
    TYPED(SniperFinger,            TakeDamage),
    TYPED(MotocierraBoss,          TakeDamage,                    kBlood),
    TYPED(EnemyChainsaw,           TakeDamageByHit,               kBlood),
    TYPED(BazookaEnemyMotocierra,  TakeDamageByHit,               kBlood),
    TYPED(SuSController,           TakeDamageByHit,               kBlood),
    TYPED(SusControllerFaseDos,    TakeDamageByHit,               kBlood),
    TYPED(WheelChairBoss,          TakeDamageByHit,               kBlood),
    TYPED(UltimateEnemy,           TakeDamageByHit,               kBlood),
    TYPED(UltimateBazookaEnemy,    TakeDamageByHit,               kBlood),
    TYPED(npc,                     TakeDamageByHit,               kBlood),
    TYPED(BossScript,              TakeDamageByHit,               kBlood),
    TYPED(HatBoss,                 TakeDamageByHit,               kBlood),
    TYPED(AutoAtaque,              TakeDamageByHit,               kBlood),
    Typed<PlayerController, kPlayerHit>("PlayerController", "TakeDamage", kBlood),
    Typed<FakePlayer, kBotHit>("FakePlayer", "TakeDamage", kBlood),
    TYPED(Tree,                    DestroyTree,                   DamageThen::ChainsawDiscOnly),
};

// Never the first form of the final boss, nor the level's cars.
constexpr DamageTarget kMeleeHit[] = {
    TYPED(UltimateEnemy,           TakeDamageByHit,               kEffect),
    TYPED(UltimateBazookaEnemy,    TakeDamageByHit,               kEffect),
    TYPED(npc,                     TakeDamageByHit,               kEffect),
    TYPED(BossScript,              TakeDamageByHit,               kEffect),
    AT_IMPACT_POS(HatBoss,         TakeDamageByHit),
    TYPED(SniperFinger,            TakeDamage,                    kEffect),
    AT_IMPACT_POS(MotocierraBoss,  TakeDamageByHit),
    TYPED(SusControllerFaseDos,    TakeDamageByHit,               kEffect),
    AT_IMPACT_POS(WheelChairBoss,  TakeDamageByHit),
    Typed<FakePlayer, kBotHit>("FakePlayer", "TakeDamage", kEffect),
};

// The amount is the stun's length; a bot's stun is the fart kind.
constexpr DamageTarget kFartStun[] = {
    TYPED(UltimateEnemy,           StunByPedo),
    TYPED(UltimateBazookaEnemy,    StunByPedo),
    TYPED(npc,                     StunByPedo),
    TYPED(HatBoss,                 StunByPedo),
    TYPED(MotocierraBoss,          StunByPedo),
    TYPED(SusControllerFaseDos,    StunByPedo),
    TYPED(BossScript,              StunByPedo),
    TYPED(WheelChairBoss,          StunByPedo),
    TYPED(FakePlayer,              ApplyStun),
};

// Close to the melee table, with differences to keep in mind. The two Ultimate enemies take the
// chainsaw's own operation, and the bosses that show a melee effect at their ImpactPos show it at
// the collider here. A tree is a full hit with an effect, whereas in the projectile table it is
// tried by a chainsaw disc only. There is no row for npc.
constexpr DamageTarget kChainsawSweep[] = {
    TYPED(UltimateEnemy,           TakeDamageByChainsaw,          kEffect),
    TYPED(UltimateBazookaEnemy,    TakeDamageByChainsaw,          kEffect),
    TYPED(SniperFinger,            TakeDamage,                    kEffect),
    TYPED(BossScript,              TakeDamageByHit,               kEffect),
    TYPED(HatBoss,                 TakeDamageByHit,               kEffect),
    TYPED(MotocierraBoss,          TakeDamageByHit,               kEffect),
    TYPED(SusControllerFaseDos,    TakeDamageByHit,               kEffect),
    TYPED(Tree,                    DestroyTree,                   kEffect),
    TYPED(WheelChairBoss,          TakeDamageByHit,               kEffect),
    Typed<FakePlayer, kBotHit>("FakePlayer", "TakeDamage", kEffect),
};

// Reaches scenery as well as enemies: cars, the train, the barrel tower and the breakable wall
// each have their own destroy operation. No row asks for an effect. There is no row for
// PlayerController or SuSController, so this table does not hurt either of them, while a bot is
// hurt.
constexpr DamageTarget kBombRemote[] = {
    TYPED(UltimateEnemy,           TakeDamageByBombRemoteControl),
    TYPED(UltimateBazookaEnemy,    TakeDamageByBombRemoteControl),
    TYPED(ExplosionAuto,           DestruirAuto),
    TYPED(ExplosionTrain,          DestruirAuto),
    TYPED(npc,                     TakeDamage),
    TYPED(BossScript,              TakeDamage),
    TYPED(PanchoCarroController,   DestruirCarro),
    TYPED(HatBoss,                 TakeDamage),
    TYPED(SniperFinger,            TakeDamage),
    TYPED(ControladorBarril,       DestruirTorre),
    TYPED(MotocierraBoss,          TakeDamage),
    TYPED(SusControllerFaseDos,    TakeDamage),
    TYPED(WheelChairBoss,          TakeDamage),
    TYPED(BreakableWall,           ExplodeWall),
    Typed<FakePlayer, kBotHit>("FakePlayer", "TakeDamage"),
};

// Covers the receivers of the remote bomb and adds SuSController and the player. The two Ultimate
// enemies take plain TakeDamage here instead of the remote bomb's operation. The player's row is
// the overload with a direction: for a dealer at (0,0,0) and a point at (3,0,0), DirectionFrom
// gives (1,0,0), and that is the push the player is handed.
constexpr DamageTarget kThrownBomb[] = {
    TYPED(UltimateEnemy,           TakeDamage),
    TYPED(UltimateBazookaEnemy,    TakeDamage),
    TYPED(ExplosionAuto,           DestruirAuto),
    TYPED(npc,                     TakeDamage),
    TYPED(BossScript,              TakeDamage),
    TYPED(PanchoCarroController,   DestruirCarro),
    TYPED(HatBoss,                 TakeDamage),
    TYPED(SniperFinger,            TakeDamage),
    TYPED(ControladorBarril,       DestruirTorre),
    TYPED(MotocierraBoss,          TakeDamage),
    TYPED(SuSController,           TakeDamage),
    TYPED(SusControllerFaseDos,    TakeDamage),
    TYPED(WheelChairBoss,          TakeDamage),
    TYPED(BreakableWall,           ExplodeWall),
    TYPED(ExplosionTrain,          DestruirAuto),
    Typed<FakePlayer, kBotHit>("FakePlayer", "TakeDamage"),
    Typed<PlayerController, kPlayerHitFrom>("PlayerController", "TakeDamage"),
};

// Hits characters only, with no row for cars, walls, barrels or trees. Unlike the melee table it
// lists SuSController and the player, and it asks for no impact effect. The whack-a-mole row is
// the only one in these tables with a hand-written call and the only one that scores.
constexpr DamageTarget kBatSwing[] = {
    TYPED(UltimateEnemy,           TakeDamageByHit),
    TYPED(UltimateBazookaEnemy,    TakeDamageByHit),
    TYPED(npc,                     TakeDamageByHit),
    TYPED(BossScript,              TakeDamageByHit),
    TYPED(HatBoss,                 TakeDamageByHit),
    TYPED(SniperFinger,            TakeDamage),
    TYPED(MotocierraBoss,          TakeDamageByHit),
    TYPED(SuSController,           TakeDamageByHit),
    TYPED(SusControllerFaseDos,    TakeDamageByHit),
    TYPED(WheelChairBoss,          TakeDamageByHit),
    WhackAMole(),
    Typed<PlayerController, kPlayerHitFrom>("PlayerController", "TakeDamage"),
    Typed<FakePlayer, kBotHit>("FakePlayer", "TakeDamage"),
};

// The older heroes: base chapter 9 melee, 8 fart and 11 blast rows; hat chapter 13, 11, 16; chainsaw
// chapter all. The chainsaw chapter's melee hits its own enemies with the blast's operation.
constexpr DamageTarget kOlderMelee[] = {
    TYPED(Enemy,                   TakeDamageByHit),
    TYPED(EnemyAttack,             TakeDamageByHit),
    TYPED(npc,                     TakeDamageByHit),
    TYPED(BossScript,              TakeDamageByHit),
    TYPED(bazookaEnemy,            TakeDamageByHit),
    TYPED(PoliScript,              TakeDamageByHit),
    TYPED(PoliScriptMedikit,       TakeDamageByHit),
    TYPED(HatBoss,                 TakeDamageByHit),
    TYPED(PoliScriptSombrero,      TakeDamageByHit),
    TYPED(BazookaEnemySombrero,    TakeDamageByHit),
    TYPED(PoliMedikitSombrero,     TakeDamageByHit),
    TYPED(SniperFinger,            TakeDamage),
    TYPED(MotocierraBoss,          TakeDamage),
    TYPED(PoliScriptMoto,          TakeDamage),
    TYPED(EnemyChainsaw,           TakeDamageByHit),
    TYPED(BazookaEnemyMotocierra,  TakeDamageByHit),
    TYPED(SuSController,           TakeDamageByHit),
    TYPED(SusControllerFaseDos,    TakeDamageByHit),
};

// The older soldiers stun for their own fixed time; the rest for one second.
constexpr DamageTarget kOlderFart[] = {
    TYPED(Enemy,                   StunByPedo),
    TYPED(EnemyAttack,             changeTime),
    TYPED(npc,                     StunByPedo,                    kNothing, kOneSecond),
    TYPED(bazookaEnemy,            StunByPedo),
    TYPED(PoliScript,              StunByPedo),
    TYPED(PoliScriptMedikit,       StunByPedo),
    TYPED(HatBoss,                 StunByPedo,                    kNothing, kOneSecond),
    TYPED(PoliScriptSombrero,      StunByPedo),
    TYPED(BazookaEnemySombrero,    StunByPedo),
    TYPED(PoliMedikitSombrero,     StunByPedo),
    TYPED(MotocierraBoss,          StunByPedo,                    kNothing, kOneSecond),
    TYPED(PoliScriptMoto,          StunByPedo),
    TYPED(EnemyChainsaw,           changeTime),
    TYPED(BazookaEnemyMotocierra,  StunByPedo),
    TYPED(SuSController,           StunByPedo,                    kNothing, kOneSecond),
    TYPED(SusControllerFaseDos,    StunByPedo,                    kNothing, kOneSecond),
};

// The receivers of the older melee table plus two car types and the barrel tower. Every enemy and
// boss takes TakeDamage here, including those that melee reaches through TakeDamageByHit. One
// table serves all the older chapters, because a row whose type is not on the object simply does
// not match.
constexpr DamageTarget kOlderExplosion[] = {
    TYPED(Enemy,                   TakeDamage),
    TYPED(EnemyAttack,             TakeDamage),
    TYPED(ExplosionAuto,           DestruirAuto),
    TYPED(npc,                     TakeDamage),
    TYPED(BossScript,              TakeDamage),
    TYPED(bazookaEnemy,            TakeDamage),
    TYPED(PanchoCarroController,   DestruirCarro),
    TYPED(PoliScript,              TakeDamage),
    TYPED(PoliScriptMedikit,       TakeDamage),
    TYPED(HatBoss,                 TakeDamage),
    TYPED(PoliScriptSombrero,      TakeDamage),
    TYPED(BazookaEnemySombrero,    TakeDamage),
    TYPED(PoliMedikitSombrero,     TakeDamage),
    TYPED(SniperFinger,            TakeDamage),
    TYPED(ControladorBarril,       DestruirTorre),
    TYPED(MotocierraBoss,          TakeDamage),
    TYPED(PoliScriptMoto,          TakeDamage),
    TYPED(EnemyChainsaw,           TakeDamage),
    TYPED(BazookaEnemyMotocierra,  TakeDamage),
    TYPED(SuSController,           TakeDamage),
    TYPED(SusControllerFaseDos,    TakeDamage),
};

// Calls DestroyByChain, which in these tables only these three enemies are listed with. Bosses
// have no row, so this attack does not reach them through the table.
constexpr DamageTarget kOlderChainsaw[] = {
    TYPED(PoliScriptMoto,          DestroyByChain),
    TYPED(BazookaEnemyMotocierra,  DestroyByChain),
    TYPED(EnemyChainsaw,           DestroyByChain),
};

#undef TYPED
#undef AT_IMPACT_POS

// Must list every table above, since code that walks All sees only what is named here; a new table
// needs an entry as well as its own span below. The element type is spelled out because the tables
// have different lengths and only as spans share one type.
constexpr std::span<const DamageTarget> kAll[] = {kProjectile, kMeleeHit,   kFartStun,       kChainsawSweep,
                                                   kBombRemote, kThrownBomb, kBatSwing,       kOlderMelee,
                                                   kOlderFart,  kOlderExplosion, kOlderChainsaw};

} // namespace

// The spans own nothing: they point at the constant arrays above, which last for the whole
// program. They are built from constants, so they are ready before any dynamic initialisation
// runs. A const at namespace scope is local to its source file unless declared extern first, so
// each new name needs that declaration too.
const std::span<const DamageTarget> Projectile = kProjectile;
const std::span<const DamageTarget> MeleeHit = kMeleeHit;
const std::span<const DamageTarget> FartStun = kFartStun;
const std::span<const DamageTarget> ChainsawSweep = kChainsawSweep;
const std::span<const DamageTarget> BombRemote = kBombRemote;
const std::span<const DamageTarget> ThrownBomb = kThrownBomb;
const std::span<const DamageTarget> BatSwing = kBatSwing;
const std::span<const DamageTarget> OlderMelee = kOlderMelee;
const std::span<const DamageTarget> OlderFart = kOlderFart;
const std::span<const DamageTarget> OlderExplosion = kOlderExplosion;
const std::span<const DamageTarget> OlderChainsaw = kOlderChainsaw;
// A span of spans in the order of kAll: All[1] is the melee table and All[1][0] its UltimateEnemy
// row.
const std::span<const std::span<const DamageTarget>> All = kAll;

} // namespace damage_targets
