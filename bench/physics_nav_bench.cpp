// One physics + navigation frame of a busy level, through the engine and written directly against
// Bullet and Detour, side by side: 100 x 100 floor, 200 static boxes, 100 crates that hop every 1.5 s
// (staggered, so they never fall asleep), 50 agents chasing a target that runs in a circle (each agent
// re-targets every 15 frames, staggered). The engine's world carries every module a game world has.
//
//   cmake --preset release && cmake --build --preset release --target physics_nav_bench
//   build/release/bench/physics_nav_bench
//
// Prints both medians, their ratio and the engine's overhead in microseconds at the end.
#include "BenchSupport.h"

#include <btBulletDynamicsCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
// At 60 frames a second, 15 frames are 0.25 s and 90 are 1.5 s. With one phase per index, 3 or 4
// of the 50 agents re-target in a frame, and 1 or 2 of the 100 crates hop.
constexpr int kBoxes = 200, kCrates = 100, kAgents = 50, kRetarget = 15, kHop = 90;
const glm::vec3 kHopVelocity(0.f, 4.f, 0.f);   // m/s

struct BoxSpec {
    glm::vec3 position, size;
};
struct Level {
    std::vector<BoxSpec> boxes, crates;
    std::vector<glm::vec3> agentStarts;
};

// Built once from a fixed seed, so both scenes get the same layout. Boxes stand on the floor, from
// y 0 to 2, and reach at most 46.25 m from the centre, inside the floor's 50. Crates start with
// their centres at 3.5 to 8.5, above the box tops.
const Level& TheLevel() {
    static Level level = [] {
        Level l;
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> coord(-45.f, 45.f), size(1.f, 2.5f), drop(1.f, 6.f);
        for (int i = 0; i < kBoxes; ++i) l.boxes.push_back({{coord(rng), 1.f, coord(rng)}, {size(rng), 2.f, size(rng)}});
        for (int i = 0; i < kCrates; ++i) l.crates.push_back({{coord(rng), 2.5f + drop(rng), coord(rng)}, {0.6f, 0.6f, 0.6f}});
        for (int i = 0; i < kAgents; ++i) l.agentStarts.push_back({coord(rng), 0.f, coord(rng)});
        return l;
    }();
    return level;
}

// Starts at (30, 0, 0) and turns at 0.3 rad/s, which is 9 m/s along the circle and about 21 s a
// lap. It depends on the frame number alone, so both scenes chase the same path.
glm::vec3 TargetAt(long frame) {
    float t = float(frame) * kFrame * 0.3f;
    return {30.f * std::cos(t), 0.f, 30.f * std::sin(t)};
}

// ---------------- through the engine ----------------

class Target final : public eng::Component {
public:
    long frame = 0;
    void OnUpdate() override { transform().SetPosition(TargetAt(frame++)); }
};

class Chaser final : public eng::Component {
public:
    eng::Ref<Target> target;
    eng::Ref<eng::NavMeshAgent> agent;
    int phase = 0;
    long frame = 0;
    void OnUpdate() override {
        // The counter advances even if a reference is empty, because it comes first in the
        // condition. Agent 20 re-targets at frames 10, 25, 40 and so on.
        if ((frame++ + phase) % kRetarget == 0 && target && agent) agent->SetDestination(target->transform().Position());
    }
};

class Hopper final : public eng::Component {
public:
    eng::Ref<eng::Rigidbody> body;
    int phase = 0;
    long frame = 0;
    void OnUpdate() override {
        // Replaces the whole velocity, so any sideways drift ends with the hop.
        if ((frame++ + phase) % kHop == 0 && body) body->SetVelocity(kHopVelocity);
    }
};

// The engine's side of the comparison. Its set-up has an order: types and modules first, then the
// level, then the navmesh, and only then the agents, which are placed on that mesh.
struct EngineScene {
    eng::World world;
    double buildMs = 0;
    EngineScene() {
        bench::PrepareGame();
        bench::AddEveryModule(world);
        // The fixed step has the frame's length, to match the single kFrame step that RawScene
        // takes.
        world.time().fixedDeltaTime = kFrame;
        const Level& l = TheLevel();
        auto& level = *world.CreateObject("Level");
        level.AddComponent<eng::NavMeshSurface>();
        // Takes a centre and full edge lengths, the form RawScene's add takes too. Floor and boxes
        // go under the object with the surface; crates get no parent, just as RawScene leaves them
        // out of its mesh.
        auto box = [&](const char* name, const BoxSpec& b, eng::Transform* parent) -> eng::GameObject& {
            auto& o = *world.CreateObject(name, parent);
            o.transform().SetPosition(b.position);
            o.AddComponent<eng::BoxCollider>()->size = b.size;
            return o;
        };
        box("Floor", {{0, -0.5f, 0}, {100, 1, 100}}, &level.transform());
        for (auto& b : l.boxes) box("Box", b, &level.transform());
        for (size_t i = 0; i < l.crates.size(); ++i) {
            auto& crate = box("Crate", l.crates[i], nullptr);
            auto hopper = crate.AddComponent<Hopper>();
            hopper->body = crate.AddComponent<eng::Rigidbody>();
            hopper->phase = int(i);
        }
        auto& nav = world.GetModule<eng::NavMeshWorld>();
        // Has to come after the floor and boxes exist and before SamplePosition is called for the
        // agents.
        nav.Build();
        buildMs = nav.LastBuildMilliseconds();
        auto target = world.CreateObject("Target")->AddComponent<Target>();
        for (int i = 0; i < kAgents; ++i) {
            auto& o = *world.CreateObject("Agent");
            // A random start can lie inside a box, so it moves to a mesh point within 3 m; if
            // there is none, the start is used as it is.
            o.transform().SetPosition(nav.SamplePosition(l.agentStarts[size_t(i)], 3.f).value_or(l.agentStarts[size_t(i)]));
            auto chaser = o.AddComponent<Chaser>();
            chaser->agent = o.AddComponent<eng::NavMeshAgent>();
            chaser->target = target;
            chaser->phase = i;
        }
        for (int i = 0; i < 120; ++i) world.Step(kFrame);   // crates land, paths exist
    }
    void Frame() { world.Step(kFrame); }
};

// ---------------- the same work, raw ----------------

struct RawScene {
    // The order of these members matters. The dynamics world keeps pointers to the four before it,
    // so they have to be built earlier and outlive it. Shapes and bodies come later and are
    // therefore destroyed before the world, which is why the destructor takes the bodies out
    // first.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> crates;
    std::vector<glm::vec3> cratePositions;
    // Pairs that really touch, gathered anew each frame.
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> contacts;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    std::vector<int> agents;
    std::vector<glm::vec3> agentPositions;
    long frame = 0;

    RawScene() {
        const Level& l = TheLevel();
        std::vector<float> verts;
        std::vector<int> tris;
        // Mass 0 makes a static body whose triangles also go into the navmesh input; any other
        // mass makes a crate, which returns before that part.
        auto add = [&](const BoxSpec& b, float mass) {
            // Bullet's box takes half extents, hence the 0.5.
            auto shape = std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
            btVector3 inertia(0, 0, 0);
            if (mass > 0) shape->calculateLocalInertia(mass, inertia);
            // No motion state is given, so the pose is set on the body itself and Frame reads it
            // back from there.
            auto body = std::make_unique<btRigidBody>(mass, nullptr, shape.get(), inertia);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.position.x, b.position.y, b.position.z)));
            // Added after the pose is set, since Bullet works out the body's broadphase bounds
            // from its transform at this point.
            dynamics.addRigidBody(body.get());
            if (mass > 0) crates.push_back(body.get());
            shapes.push_back(std::move(shape));
            bodies.push_back(std::move(body));
            if (mass > 0) return;
            // Index of this box's first corner, as the triangles of all static boxes share one
            // vertex list.
            int base = int(verts.size() / 3);
            glm::vec3 lo = b.position - b.size * 0.5f, hi = b.position + b.size * 0.5f;
            // The bits of i choose the corner: 1 for high x, 2 for high y, 4 for high z. For the
            // floor, corner 5 is (50, -1, 50).
            for (int i = 0; i < 8; ++i) verts.insert(verts.end(), {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
            // The winding makes the normals point outward. The first quad is the top, and its
            // upward normal is what lets Recast mark it walkable; reversing it would leave no
            // ground.
            const int quads[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
            for (auto& f : quads) tris.insert(tris.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
        };
        add({{0, -0.5f, 0}, {100, 1, 100}}, 0.f);
        for (auto& b : l.boxes) add(b, 0.f);
        for (auto& c : l.crates) add(c, 1.f);
        cratePositions.resize(crates.size());
        // Sets mesh and query, which the crowd and the agent placement below depend on.
        BuildNavMesh(verts, tris);
        crowd = dtAllocCrowd();
        crowd->init(256, 2.f, mesh);
        // Half extents of the search box: 2 m to each side and 4 m up and down.
        const float ext[3] = {2, 4, 2};
        for (auto& p : l.agentStarts) {
            float nearest[3];
            dtPolyRef ref = 0;
            query->findNearestPoly(&p.x, ext, &filter, &ref, nearest);
            dtCrowdAgentParams ap{};
            ap.radius = 0.5f;
            ap.height = 2.f;
            ap.maxAcceleration = 8.f;
            ap.maxSpeed = 3.5f;
            ap.collisionQueryRange = ap.radius * 12.f;
            ap.pathOptimizationRange = ap.radius * 30.f;
            ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
            // An index into the crowd's avoidance settings, not an amount. The separation weight
            // below counts only because DT_CROWD_SEPARATION is among the flags.
            ap.obstacleAvoidanceType = 3;
            ap.separationWeight = 2.f;
            agents.push_back(crowd->addAgent(nearest, &ap));
        }
        agentPositions.resize(agents.size());
        // The same 120 frames as the engine scene, so both start their timed frames at the same
        // point of the target's circle and of the hop schedule.
        for (int i = 0; i < 120; ++i) Frame();
    }
    // The crowd and the query point into the mesh, so the mesh is freed after them.
    ~RawScene() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        for (auto& b : bodies) dynamics.removeRigidBody(b.get());
    }

    // Turns the static triangles into a single-tile Detour mesh: voxels, walkable spans, regions,
    // contours, polygons, then Detour's own data. Each stage reads what the one before it wrote,
    // so the calls cannot change places.
    void BuildNavMesh(const std::vector<float>& v, const std::vector<int>& t) {
        rcConfig cfg{};
        cfg.cs = 0.2f;
        cfg.ch = 0.1f;
        cfg.walkableSlopeAngle = 45.f;
        // Heights count in cells of 0.1 m and lengths in cells of 0.2 m: 20 is 2 m of headroom, 4
        // a climb of 0.4 m, 3 a margin of 0.6 m, and the edge length of 60 is 12 m.
        cfg.walkableHeight = 20;
        cfg.walkableClimb = 4;
        cfg.walkableRadius = 3;
        cfg.maxEdgeLen = 60;
        cfg.maxSimplificationError = 1.3f;
        // Areas in cells: 64 is 2.56 m² and 400 is 16 m². A lone box top, at most 2.5 m wide,
        // shrinks to 1.3 m after the margin, under 50 cells, so it is dropped and leaves no island
        // on the mesh.
        cfg.minRegionArea = 64;
        cfg.mergeRegionArea = 400;
        cfg.maxVertsPerPoly = 6;
        // Unlike the values above, the two detail settings are in metres.
        cfg.detailSampleDist = 1.2f;
        cfg.detailSampleMaxError = 0.1f;
        int nv = int(v.size() / 3), nt = int(t.size() / 3);
        rcCalcBounds(v.data(), nv, cfg.bmin, cfg.bmax);
        cfg.bmax[1] += 2.f;
        // The floor sets the extent, so the grid is 500 x 500 cells.
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
        rcContext ctx(false);
        rcHeightfield* hf = rcAllocHeightfield();
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcContourSet* cset = rcAllocContourSet();
        rcPolyMesh* pm = rcAllocPolyMesh();
        rcPolyMeshDetail* dm = rcAllocPolyMeshDetail();
        // Starts as 0, Recast's null area; the marking below changes only triangles within the
        // slope limit, so the rest stay unwalkable.
        std::vector<unsigned char> areas(size_t(nt), 0);
        rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v.data(), nv, t.data(), nt, areas.data());
        rcRasterizeTriangles(&ctx, v.data(), nv, t.data(), areas.data(), nt, *hf, cfg.walkableClimb);
        // The three filters have to run before the compact heightfield is built, because it takes
        // over only spans still marked walkable.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
        // Pulls the walkable area 0.6 m back from walls and edges, so an agent's centre can follow
        // the mesh border with its 0.5 m radius clear.
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
        // The region builder grows its regions from these distances, so they come first.
        rcBuildDistanceField(&ctx, *chf);
        rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
        rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
        rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pm);
        rcBuildPolyMeshDetail(&ctx, *pm, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dm);
        // Polygons need a non-zero flag: the default query filter rejects those with flag 0, and
        // neither the agents nor the target would find any ground.
        for (int i = 0; i < pm->npolys; ++i) pm->flags[i] = pm->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
        dtNavMeshCreateParams p{};
        p.verts = pm->verts;
        p.vertCount = pm->nverts;
        p.polys = pm->polys;
        p.polyAreas = pm->areas;
        p.polyFlags = pm->flags;
        p.polyCount = pm->npolys;
        p.nvp = pm->nvp;
        p.detailMeshes = dm->meshes;
        p.detailVerts = dm->verts;
        p.detailVertsCount = dm->nverts;
        p.detailTris = dm->tris;
        p.detailTriCount = dm->ntris;
        // Detour wants these in metres, not cells; they have to agree with the cell counts above,
        // as in 20 x 0.1 = 2.
        p.walkableHeight = 2.f;
        p.walkableRadius = 0.5f;
        p.walkableClimb = 0.4f;
        rcVcopy(p.bmin, pm->bmin);
        rcVcopy(p.bmax, pm->bmax);
        p.cs = cfg.cs;
        p.ch = cfg.ch;
        // The tree lets findNearestPoly reach nearby polygons without testing each one in the
        // tile.
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        dtCreateNavMeshData(&p, &data, &size);
        mesh = dtAllocNavMesh();
        // With this flag the mesh owns the data and frees it together with the tile, so it must
        // not be freed here.
        mesh->init(data, size, DT_TILE_FREE_DATA);
        query = dtAllocNavMeshQuery();
        query->init(mesh, 4096);
        // Detour's data is a copy, so Recast's working structures can go.
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pm);
        rcFreePolyMeshDetail(dm);
    }

    // Zero substeps make Bullet advance by exactly one step of kFrame, without interpolation.
    // Targets are set before the crowd update, so the agents react to them in the same frame.
    void Frame() {
        // what a game loop needs: step, poses back, contact pairs, hops, targets, crowd, agent poses back
        dynamics.stepSimulation(kFrame, 0, kFrame);
        for (size_t i = 0; i < crates.size(); ++i) {
            const btVector3& o = crates[i]->getWorldTransform().getOrigin();
            cratePositions[i] = {o.x(), o.y(), o.z()};
        }
        // Clearing keeps the capacity, so the list stops allocating once it has reached its peak.
        contacts.clear();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
            // A manifold can exist while only the bounds of two bodies overlap; without this
            // check, near misses would count as contacts.
            if (man->getNumContacts() > 0) contacts.emplace_back(man->getBody0(), man->getBody1());
        }
        for (size_t i = 0; i < crates.size(); ++i)
            if ((frame + long(i)) % kHop == 0) {
                // Setting a velocity does not wake a sleeping body, so it is activated first.
                // Under Bullet's default gravity of 10, 4 m/s lifts a crate 0.8 m and brings it
                // back in 0.8 s, well before its next hop.
                crates[i]->activate(true);
                crates[i]->setLinearVelocity(btVector3(kHopVelocity.x, kHopVelocity.y, kHopVelocity.z));
            }
        glm::vec3 target = TargetAt(frame);
        const float ext[3] = {2, 4, 2};
        for (size_t i = 0; i < agents.size(); ++i)
            if ((frame + long(i)) % kRetarget == 0) {
                float nearest[3];
                dtPolyRef ref = 0;
                query->findNearestPoly(&target.x, ext, &filter, &ref, nearest);
                // A ref of 0 means no ground near the target; the agent then keeps its earlier
                // destination.
                if (ref) crowd->requestMoveTarget(agents[i], ref, nearest);
            }
        crowd->update(kFrame, nullptr);
        for (size_t i = 0; i < agents.size(); ++i) {
            const float* p = crowd->getAgent(agents[i])->npos;
            agentPositions[i] = {p[0], p[1], p[2]};
        }
        // Counted up last, so hops, target position and re-targeting in one frame use the same
        // number.
        ++frame;
    }
};

// Both may be alive at once, since only one of them holds an engine world.
std::unique_ptr<EngineScene> gEngine;
std::unique_ptr<RawScene> gRaw;

void BM_EngineFrame(benchmark::State& state) {
    // Built on first use, so a filtered run does not pay for the other scene. It stays for later
    // calls, and the simulation goes on from where the last one stopped.
    if (!gEngine) gEngine = std::make_unique<EngineScene>();
    for (auto _ : state) gEngine->Frame();
}
void BM_RawFrame(benchmark::State& state) {
    if (!gRaw) gRaw = std::make_unique<RawScene>();
    for (auto _ : state) gRaw->Frame();
}
// main looks the medians up by these function names and prints them as microseconds, so names and
// unit have to stay in step with it.
BENCHMARK(BM_RawFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    bench::MedianReporter reporter;
    bench::Run(argc, argv, reporter);
    // The scene exists only if its benchmark ran; the extra box in the count is the floor.
    if (gEngine) std::printf("navmesh build (engine, %d boxes, 100 x 100 m, 0.2 m cells): %.1f ms\n", kBoxes + 1, gEngine->buildMs);
    double raw = reporter.Median("BM_RawFrame"), engine = reporter.Median("BM_EngineFrame");
    // Needs both medians, as the ratio divides by the raw one. For example, 400 us raw and 440 us
    // through the engine give an overhead of 40 us and a ratio of 1.10.
    if (raw > 0 && engine > 0)
        std::printf("median frame: raw Bullet+Detour %.1f us, engine %.1f us, overhead %.1f us, ratio %.2fx (target <= 1.15x)\n",
                    raw, engine, engine - raw, engine / raw);
    gEngine.reset();
    gRaw.reset();
    benchmark::Shutdown();
    return 0;
}
