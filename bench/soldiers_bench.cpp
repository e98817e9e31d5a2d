// Soldiers chasing and fighting the player: the enemy test level, walled in, with its own soldiers replaced
// by 10, 40 or 100 melee soldiers spread over the arena. The player drives round the middle and never dies
// (his health is topped up every frame), so after the warm-up every soldier is chasing or kicking him.
//
//   cmake --preset release && cmake --build --preset release --target soldiers_bench
//   build/release/bench/soldiers_bench
//
// Prints the median frame per count, the cost per soldier and how the 100-soldier frame compares with
// the 10-soldier one (linear growth gives about 10x minus the fixed part).
#include "BenchSupport.h"

#include <cmath>
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/PrefabData.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/player/PlayerController.h"

namespace {

constexpr int kWarmUpFrames = 300;   // the soldiers reach the player and start kicking
const eng::vec3 kArenaCentre(0.f, 0.f, 10.f);   // the level's ground spans x -15..15, z -10..30

struct SoldierScene {
    int count;
    eng::World world;
    eng::Ref<PlayerController> player;
    eng::ObjectRef camera;
    long frame = 0;
    double healthLost = 0.0;   // by the player, over the measured frames
    eng::vec3 low{1e9f}, high{-1e9f};   // where the player went

    explicit SoldierScene(int n) : count(n) {
        bench::PrepareGame();
        bench::LoadScene(world, "EnemyTest");
        player = world.FindObjectOfType<PlayerController>();
        camera = world.Find("Main Camera");
        // Walls round the ground: nobody leaves the arena.
        for (auto [position, size] : {std::pair{eng::vec3(-15.5f, 1.5f, 10.f), eng::vec3(1.f, 3.f, 42.f)},
                                      std::pair{eng::vec3(15.5f, 1.5f, 10.f), eng::vec3(1.f, 3.f, 42.f)},
                                      std::pair{eng::vec3(0.f, 1.5f, -10.5f), eng::vec3(32.f, 3.f, 1.f)},
                                      std::pair{eng::vec3(0.f, 1.5f, 30.5f), eng::vec3(32.f, 3.f, 1.f)}}) {
            auto& wall = *world.CreateObject("ArenaWall");
            wall.transform().SetPosition(position);
            wall.AddComponent<eng::BoxCollider>()->size = size;
        }
        player->MaxHp = 1000000;
        player->Health = float(player->MaxHp);
        for (auto& soldier : world.FindObjectsOfType<UltimateEnemy>()) world.Destroy(soldier->Object());
        for (const char* other : {"Rocketeer"})
            if (auto o = world.Find(other)) world.Destroy(o);
        world.Step(bench::kFrame);

        auto prefab = eng::Assets::Find<eng::PrefabData>("EnemyTest/UltimateEnemy");
        auto& nav = world.GetModule<eng::NavMeshWorld>();
        // The player in the middle, the soldiers on rings round him (20 to a ring, 9 to 13 m out).
        player->transform().SetPosition(kArenaCentre);
        for (int i = 0; i < n; ++i) {
            float angle = float(i % 20) * (2.f * eng::math::kPi / 20.f) + float(i / 20) * 0.15f;
            eng::vec3 at = kArenaCentre + (9.f + float(i / 20)) * eng::vec3(std::cos(angle), 0.f, std::sin(angle));
            at = nav.SamplePosition(at, 3.f).value_or(at);
            auto soldier = world.Instantiate(prefab, at, eng::quat(1, 0, 0, 0));
            auto enemy = soldier->GetComponent<UltimateEnemy>();
            enemy->Player = eng::Ref<eng::Transform>(&player->transform());
            enemy->SightRange = 60.f;   // all of them chase, wherever they stand
        }
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
        healthLost = 0.0;
    }

    void Frame() {
        // Toward a point going round the middle of the arena, through the camera-relative move axes as a
        // player's stick would, so the soldiers keep re-planning their chase.
        float t = float(frame++) * bench::kFrame * 0.4f;
        eng::vec3 goal = kArenaCentre + 6.f * eng::vec3(std::cos(t), 0.f, std::sin(t));
        eng::vec3 to = goal - player->transform().Position();
        to.y = 0.f;
        eng::vec2 stick(0.f);
        if (glm::length(to) > 0.3f) {
            to = glm::normalize(to);
            const eng::Transform& view = camera->transform();
            eng::vec3 forward = view.Forward(), right = view.Right();
            forward.y = right.y = 0.f;
            stick = eng::vec2(glm::dot(to, glm::normalize(right)), glm::dot(to, glm::normalize(forward)));
        }
        auto& input = world.GetModule<eng::Input>();
        input.SetAxisOverride("Horizontal", stick.x);
        input.SetAxisOverride("Vertical", stick.y);
        world.Step(bench::kFrame);
        healthLost += double(player->MaxHp) - double(player->Health);
        low = glm::min(low, player->transform().Position());
        high = glm::max(high, player->transform().Position());
        player->Health = float(player->MaxHp);
    }
};

std::unique_ptr<SoldierScene> gScene;
std::map<int, double> gHitsPerSecond;
std::map<int, std::string> gState;

void BM_Soldiers(benchmark::State& state) {
    const int n = int(state.range(0));
    if (!gScene || gScene->count != n) {
        gScene.reset();
        gScene = std::make_unique<SoldierScene>(n);
    }
    long frames = 0;
    for (auto _ : state) {
        gScene->Frame();
        ++frames;
    }
    // Damage per simulated second, to show the soldiers are fighting and not only walking.
    gHitsPerSecond[n] = gScene->healthLost / (double(frames) * bench::kFrame);
    gScene->healthLost = 0.0;
    int chasing = 0, attacking = 0;
    for (auto& e : gScene->world.FindObjectsOfType<UltimateEnemy>()) {
        chasing += e->PlayerInSightRange;
        attacking += e->PlayerInAttackRange;
    }
    char text[160];
    std::snprintf(text, sizeof text, "%d in sight, %d in reach; the player drove over x %.0f..%.0f, z %.0f..%.0f", chasing,
                  attacking, gScene->low.x, gScene->high.x, gScene->low.z, gScene->high.z);
    gState[n] = text;
}
BENCHMARK(BM_Soldiers)->Arg(10)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    bench::MedianReporter reporter;
    bench::Run(argc, argv, reporter);
    gScene.reset();
    double ten = reporter.Median("BM_Soldiers/10"), hundred = reporter.Median("BM_Soldiers/100");
    for (int n : {10, 40, 100})
        if (double m = reporter.Median("BM_Soldiers/" + std::to_string(n)); m > 0)
            std::printf("%3d soldiers: median frame %.0f us (%.1f us per soldier), player takes %.0f damage/s; %s\n", n, m,
                        m / n, gHitsPerSecond[n], gState[n].c_str());
    if (ten > 0 && hundred > 0)
        std::printf("100 soldiers: %.2f ms a frame (target <= 1.5 ms), %.1fx the 10-soldier frame (target <= 12x)\n",
                    hundred / 1000.0, hundred / ten);
    benchmark::Shutdown();
    return 0;
}
