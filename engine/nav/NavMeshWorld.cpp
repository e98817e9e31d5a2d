/*
 * Turns collider triangles into a Recast/Detour navigation mesh and moves agents over it with a
 * Detour crowd. Build gathers the geometry and BuildMesh replaces mesh, query and crowd together,
 * carrying the agents across. In the navigation phase Update feeds settings and moved transforms
 * into the crowd, steps it, and writes positions, link state and arrival back. An agent's slot
 * outlasts its crowd index, so position and destination survive rebuilds and waits at links.
 * Requested builds are deferred until the next step, path query, destination or warp.
 */
#include "engine/nav/NavMeshWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_set>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "engine/core/Log.h"
#include "engine/core/SafeNumber.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

// Capacity of the crowd. Placeholders left by interrupted link crossings count against it too.
constexpr int kMaxAgents = 256;
constexpr float kMaxAgentRadius = 2.f;      // m, the crowd's neighbour grid
// Limit on both polygons and corners in CalculatePath. A route through more polygons is cut short
// and reported as partial.
constexpr int kMaxPathPolys = 512;
// Must not be 0: Detour's filter passes a polygon when its flags share a bit with the include
// mask, so flag 0 means blocked.
constexpr unsigned short kWalkFlag = 1;
// These are half sizes, so the search box is 4 x 8 x 4 m: a point may lie 4 m above the floor but
// just 2 m beside it.
const float kPathHalfExtents[3] = {2.f, 4.f, 2.f};   // m around a point to find its polygon

vec3 V(const float* p) { return {p[0], p[1], p[2]}; }

// Detour objects come from the library's own allocator, so they go back through its free functions
// instead of delete.
struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

} // namespace

// mesh, query and crowd are either all set or all null. Their declaration order matters: members
// are destroyed in reverse, so crowd and query go before the mesh they point into.
struct NavMeshWorld::Impl {
    World& world;
    NavMeshBuildSettings settings;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    std::vector<NavMeshLinkSpec> links;
    double buildMs = 0.0;
    // Stays set across rebuilds, so a full crowd is logged once instead of on each retry.
    bool warnedFull = false;
    bool pendingBuild = false;
    std::vector<HandleId> builtFrom;   // the surfaces of the current mesh

    // What is remembered about one agent while it is in or out of the crowd. crowd is -1 when no
    // mesh exists, no polygon is near, the crowd is full, or the agent is held at a link.
    struct AgentSlot {
        HandleId id;
        bool alive = false;
        int crowd = -1;             // index in the crowd while the crowd moves it
        bool hasDestination = false;
        vec3 destination{0};
        dtPolyRef destinationRef = 0;
        // While set, ParamsFor gives the agent a top speed of 0, which keeps it standing at its
        // destination.
        bool arrived = false;
        // Set during a crossing the crowd plays (crowd >= 0) as well as while the agent is held
        // for the game (crowd is -1).
        bool onLink = false;
        OffMeshLinkData link;
        vec3 position{0};           // last simulated position (also while held at a link)
        // Transform version after our own last write. A different version means somebody else
        // moved the object, which Update treats as a teleport.
        uint64_t writtenVersion = ~0ull;
        // Last parameters handed to the crowd, kept so Update can tell whether anything changed.
        dtCrowdAgentParams params{};
    };
    std::vector<AgentSlot> agents;
    // Slots of removed agents, reused by AddAgent. Slots are not erased from agents, because each
    // agent component stores its index.
    std::vector<int> freeAgents;
    std::vector<int> crowdToSlot = std::vector<int>(kMaxAgents, -1);
    std::vector<int> crossingPlaceholders;   // crowd indices held until the crowd's crossing animation ends

    explicit Impl(World& w) : world(w) { filter.setIncludeFlags(0xffff); }

    // Null for a free slot; callers skip the slot in that case.
    NavMeshAgent* Resolve(const AgentSlot& s) const {
        return s.alive ? static_cast<NavMeshAgent*>(world.ResolveComponent(s.id)) : nullptr;
    }

    // ---------- building ----------

    bool BuildMesh(const NavMeshBuildSettings& st, const std::vector<vec3>& verts, const std::vector<int>& tris,
                   const std::vector<NavMeshLinkSpec>& offLinks) {
        // The new mesh is built in locals and swapped in at the very end, so a false return leaves
        // the previous mesh and its agents as they were.
        auto started = std::chrono::steady_clock::now();
        if (tris.empty() || tris.size() % 3 != 0) {
            Log::Error("NavMesh build: no triangles (or a count that is not a multiple of 3)");
            return false;
        }
        // Recast reads vertices through these indices without a bounds check, so a bad one has to
        // be caught here.
        for (int i : tris)
            if (i < 0 || i >= int(verts.size())) {
                Log::Error("NavMesh build: triangle index ", i, " is out of range");
                return false;
            }
        // The form !(x > 0) also refuses NaN, which x <= 0 would let through. A radius of 0 is
        // allowed.
        if (!(st.cellSize > 0.f) || !(st.cellHeight > 0.f) || !(st.agentHeight > 0.f) || st.agentRadius < 0.f) {
            Log::Error("NavMesh build: cell sizes and agent height must be above 0");
            return false;
        }
        // verts cannot be empty here: there is at least one index and it passed the range check.
        const float* v = &verts[0].x;
        const int nv = int(verts.size()), nt = int(tris.size() / 3);

        rcConfig cfg{};
        cfg.cs = st.cellSize;
        cfg.ch = st.cellHeight;
        cfg.walkableSlopeAngle = st.agentSlope;
        // Sizes from content may be anything; in voxels they are clamped, never cast out of range.
        cfg.walkableHeight = safe::ToInt<int>(std::ceil(st.agentHeight / cfg.ch));
        // Height and radius round up to keep clearance, while climb rounds down so that no ledge
        // above the limit counts as a step. With 0.2 m cells a 0.5 m radius is 2.5 cells and
        // becomes 3; with 0.1 m cell height a 0.45 m climb becomes 4.
        cfg.walkableClimb = std::max(0, safe::ToInt<int>(std::floor(st.agentClimb / cfg.ch)));
        cfg.walkableRadius = safe::ToInt<int>(std::ceil(st.agentRadius / cfg.cs));
        cfg.maxEdgeLen = safe::ToInt<int>(12.f / cfg.cs);
        cfg.maxSimplificationError = 1.3f;
        // Areas are in cells, so their size in metres follows cellSize. At 0.2 m, isolated regions
        // under 64 cells (2.56 m²) are dropped, and those under 400 cells (16 m²) are merged into
        // a neighbour where possible.
        cfg.minRegionArea = 8 * 8;
        cfg.mergeRegionArea = 20 * 20;
        cfg.maxVertsPerPoly = 6;
        cfg.detailSampleDist = cfg.cs * 6.f;
        cfg.detailSampleMaxError = cfg.ch;
        rcCalcBounds(v, nv, cfg.bmin, cfg.bmax);
        cfg.bmax[1] += st.agentHeight;
        // The library casts the grid size to int: check it in double first.
        const double cellsX = (double(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs, cellsZ = (double(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs;
        // The limit is on the product, 16 million cells: 5000 x 3000 passes, 5000 x 4000 does not.
        // At 0.2 m cells a square level may be 800 m on a side. The finite checks catch NaN or
        // infinite vertices.
        if (!std::isfinite(cellsX) || !std::isfinite(cellsZ) || !std::isfinite(double(cfg.bmax[1]) - cfg.bmin[1]) ||
            cellsX * cellsZ > 4000.0 * 4000.0) {
            Log::Error("NavMesh build: the level is too large for its cell size; raise the cell size");
            return false;
        }
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
        // Checked again after rounding: a level narrower than half a cell rounds to 0 cells and is
        // refused here. The product is taken in 64 bits because two ints could overflow.
        if (cfg.width <= 0 || cfg.height <= 0 || int64_t(cfg.width) * cfg.height > 4000ll * 4000ll) {
            Log::Error("NavMesh build: the level is ", cfg.width, " x ", cfg.height, " cells; raise the cell size");
            return false;
        }

        // false turns off Recast's own logging and timers.
        rcContext ctx(false);
        // Owns the results of the Recast stages, so that each early return below frees them.
        struct Scratch {
            rcHeightfield* hf = rcAllocHeightfield();
            rcCompactHeightfield* chf = rcAllocCompactHeightfield();
            rcContourSet* cset = rcAllocContourSet();
            rcPolyMesh* pmesh = rcAllocPolyMesh();
            rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
            ~Scratch() {
                rcFreeHeightField(hf);
                rcFreeCompactHeightfield(chf);
                rcFreeContourSet(cset);
                rcFreePolyMesh(pmesh);
                rcFreePolyMeshDetail(dmesh);
            }
        } s;
        // Must start at 0, the unwalkable area: the marking step sets the triangles within the
        // slope and leaves the others untouched.
        std::vector<unsigned char> areas(size_t(nt), 0);
        bool ok = rcCreateHeightfield(&ctx, *s.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
        if (ok) {
            rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v, nv, tris.data(), nt, areas.data());
            ok = rcRasterizeTriangles(&ctx, v, nv, tris.data(), areas.data(), nt, *s.hf, cfg.walkableClimb);
        }
        if (ok) {
            // This filter has to run before the ledge filter, whose verdict it would otherwise
            // override. It makes low obstacles within the climb height walkable; the next two then
            // remove ledges and spots without headroom.
            rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.hf);
            rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.hf);
            rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.hf);
            // Each stage reads the one before, and && stops at the first failure. Erosion comes
            // before the regions so that the mesh edge already lies an agent radius from the
            // walls, and an agent's centre may follow it.
            ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.hf, *s.chf) &&
                 rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.chf) && rcBuildDistanceField(&ctx, *s.chf) &&
                 rcBuildRegions(&ctx, *s.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
                 rcBuildContours(&ctx, *s.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.cset) &&
                 rcBuildPolyMesh(&ctx, *s.cset, cfg.maxVertsPerPoly, *s.pmesh) &&
                 rcBuildPolyMeshDetail(&ctx, *s.pmesh, *s.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *s.dmesh);
        }
        // The stages can succeed and still leave no polygon, for example when every surface is too
        // steep, so an empty mesh counts as a failure.
        if (!ok || s.pmesh->npolys == 0) {
            Log::Error("NavMesh build: nothing walkable in ", nt, " triangles");
            return false;
        }
        for (int i = 0; i < s.pmesh->npolys; ++i) s.pmesh->flags[i] = s.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

        // Parallel arrays with one entry per link, except conVerts, which holds six floats: start
        // xyz, then end xyz.
        std::vector<float> conVerts, conRad;
        std::vector<unsigned char> conDir, conArea;
        std::vector<unsigned short> conFlags;
        std::vector<unsigned int> conId;
        for (size_t i = 0; i < offLinks.size(); ++i) {
            const auto& l = offLinks[i];
            conVerts.insert(conVerts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
            // Detour looks for the ground at a link's ends within this radius, so a radius of 0 is
            // raised to 5 cm.
            conRad.push_back(std::max(0.05f, l.radius));
            conDir.push_back(l.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
            conArea.push_back(RC_WALKABLE_AREA);
            conFlags.push_back(kWalkFlag);
            conId.push_back(unsigned(i));
        }

        dtNavMeshCreateParams p{};
        p.verts = s.pmesh->verts;
        p.vertCount = s.pmesh->nverts;
        p.polys = s.pmesh->polys;
        p.polyAreas = s.pmesh->areas;
        p.polyFlags = s.pmesh->flags;
        p.polyCount = s.pmesh->npolys;
        p.nvp = s.pmesh->nvp;
        p.detailMeshes = s.dmesh->meshes;
        p.detailVerts = s.dmesh->verts;
        p.detailVertsCount = s.dmesh->nverts;
        p.detailTris = s.dmesh->tris;
        p.detailTriCount = s.dmesh->ntris;
        // Without links these pointers may be null; the count of 0 below keeps Detour from reading
        // them.
        p.offMeshConVerts = conVerts.data();
        p.offMeshConRad = conRad.data();
        p.offMeshConDir = conDir.data();
        p.offMeshConAreas = conArea.data();
        p.offMeshConFlags = conFlags.data();
        p.offMeshConUserID = conId.data();
        p.offMeshConCount = int(offLinks.size());
        // In metres, unlike the voxel counts of the same names in cfg.
        p.walkableHeight = st.agentHeight;
        p.walkableRadius = st.agentRadius;
        p.walkableClimb = st.agentClimb;
        rcVcopy(p.bmin, s.pmesh->bmin);
        rcVcopy(p.bmax, s.pmesh->bmax);
        p.cs = cfg.cs;
        p.ch = cfg.ch;
        // The tree speeds up box searches such as findNearestPoly, which the agent and path calls
        // rely on.
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (!dtCreateNavMeshData(&p, &data, &dataSize)) {
            Log::Error("NavMesh build: Detour refused the mesh (", s.pmesh->npolys, " polygons)");
            return false;
        }
        std::unique_ptr<dtNavMesh, NavMeshDeleter> newMesh(dtAllocNavMesh());
        // With DT_TILE_FREE_DATA the mesh takes over data once init succeeds and frees it later.
        // After a failure it still belongs to us, hence the dtFree.
        if (dtStatusFailed(newMesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
            dtFree(data);
            Log::Error("NavMesh build: could not initialise the mesh");
            return false;
        }
        std::unique_ptr<dtNavMeshQuery, QueryDeleter> newQuery(dtAllocNavMeshQuery());
        // 4096 is the number of search nodes. A search that uses them up ends with the best
        // partial path found so far.
        newQuery->init(newMesh.get(), 4096);

        // Swap in: agents leave the old crowd and join the new one where they were.
        RemoveAllFromCrowd();
        // Indices into the old crowd mean nothing in the new one.
        crossingPlaceholders.clear();
        // The old crowd and query point into the old mesh, so both go before the mesh is replaced.
        crowd.reset();
        query = std::move(newQuery);
        mesh = std::move(newMesh);
        crowd.reset(dtAllocCrowd());
        crowd->init(kMaxAgents, kMaxAgentRadius, mesh.get());
        // The crowd searches with its own filter 0, not with the member filter, so both need the
        // same include flags for agents and queries to agree on what is walkable.
        crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
        settings = st;
        links = offLinks;
        buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        Log::Info("NavMesh built: ", s.pmesh->npolys, " polygons from ", nt, " triangles in ", buildMs, " ms");
        // Slot positions were saved when the agents left the old crowd. An agent with no mesh near
        // it now stays out, and Update keeps trying to join it.
        for (size_t i = 0; i < agents.size(); ++i)
            if (Resolve(agents[i])) JoinCrowd(int(i), agents[i].position, true);
        return true;
    }

    // Agents keep their slots, positions and destinations. They stand still without a mesh and
    // head on once a later build takes them in again.
    void Clear() {
        builtFrom.clear();
        pendingBuild = false;
        RemoveAllFromCrowd();
        crossingPlaceholders.clear();
        crowd.reset();
        query.reset();
        mesh.reset();
        links.clear();
    }

    // Has to run while the crowd still exists, because LeaveCrowd reads the final positions from
    // it. Agents held at a link are released too, since their link belongs to the old mesh.
    void RemoveAllFromCrowd() {
        for (auto& a : agents)
            if (a.crowd >= 0) LeaveCrowd(a);
        for (auto& a : agents) a.onLink = false;
    }

    // ---------- agents ----------

    dtCrowdAgentParams ParamsFor(const NavMeshAgent& a, const AgentSlot& s) const {
        // Settings may change at run time and hold odd values, so they are clamped anew on each
        // call. The radius limit matches the one the crowd was initialised with.
        dtCrowdAgentParams p{};
        p.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
        p.height = std::max(0.1f, a.height);
        p.maxAcceleration = std::max(0.f, a.acceleration);
        // Stopping works through the speed alone: the agent stays in the crowd, keeps its path and
        // is still avoided by others.
        p.maxSpeed = (a.isStopped || s.arrived) ? 0.f : std::max(0.f, a.speed);
        // Ranges grow with the agent: a 0.5 m radius looks 6 m around for neighbours and 15 m
        // ahead to shorten its path.
        p.collisionQueryRange = p.radius * 12.f;
        p.pathOptimizationRange = p.radius * 30.f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 3;
        p.separationWeight = 2.f;
        return p;
    }

    // Compares the fields that can differ between two ParamsFor results. The ranges follow from
    // the radius and the rest is constant; a new variable field must be added here or its changes
    // will not reach the crowd.
    static bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
        return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
               a.maxSpeed == b.maxSpeed;
    }

    // Adds the slot's agent to the crowd at the mesh point nearest to position. On false the slot
    // stays outside with its destination untouched, and Update tries again on a later frame. On
    // success without keepDestination the destination is forgotten.
    bool JoinCrowd(int slot, vec3 position, bool keepDestination) {
        AgentSlot& s = agents[size_t(slot)];
        NavMeshAgent* a = Resolve(s);
        if (!a || !crowd || s.crowd >= 0) return false;
        s.params = ParamsFor(*a, s);
        int idx = crowd->addAgent(&position.x, &s.params);
        if (idx < 0) {
            if (!warnedFull) Log::Warning("NavMesh: more than ", kMaxAgents, " agents; the rest stand still");
            warnedFull = true;
            return false;
        }
        // Detour hands out an index even when it finds no polygon near the position. Giving it
        // back keeps stranded agents from using up the capacity.
        if (crowd->getAgent(idx)->state == DT_CROWDAGENT_STATE_INVALID) {
            crowd->removeAgent(idx);
            return false;
        }
        s.crowd = idx;
        crowdToSlot[size_t(idx)] = slot;
        // The crowd has snapped the agent to the mesh, so this can differ from the position asked
        // for.
        s.position = V(crowd->getAgent(idx)->npos);
        // A newly added crowd agent has no target, so a remembered destination has to be requested
        // again.
        if (keepDestination && s.hasDestination) RequestDestination(s);
        else s.hasDestination = false;
        return true;
    }

    // Saves the last position before giving up the crowd index. Destination, arrival and link
    // state stay in the slot; callers clear what must not carry over.
    void LeaveCrowd(AgentSlot& s) {
        if (s.crowd < 0) return;
        if (crowd) {
            const dtCrowdAgent* ag = crowd->getAgent(s.crowd);
            s.position = V(ag->npos);
            // The crowd keeps its own crossing animation per index and does not clear it when the agent
            // goes: an agent added there later would replay the crossing. The index stays taken by a
            // placeholder that touches nobody until that animation has run out.
            if (ag->state == DT_CROWDAGENT_STATE_OFFMESH) {
                // Without flags, separation or query range the placeholder steers around nobody.
                // Update frees its index after the crossing.
                dtCrowdAgentParams quiet = ag->params;
                quiet.updateFlags = 0;
                quiet.separationWeight = 0.f;
                quiet.collisionQueryRange = 0.f;
                crowd->updateAgentParameters(s.crowd, &quiet);
                crowd->resetMoveTarget(s.crowd);
                crossingPlaceholders.push_back(s.crowd);
            } else {
                crowd->removeAgent(s.crowd);
            }
        }
        crowdToSlot[size_t(s.crowd)] = -1;
        s.crowd = -1;
    }

    // Looks the polygon up again instead of reusing an old reference, because references are valid
    // for one mesh and this also runs after a rebuild. Clearing arrived lets the agent move again.
    bool RequestDestination(AgentSlot& s) {
        if (!query || !crowd || s.crowd < 0) return false;
        float nearest[3];
        dtPolyRef ref = 0;
        query->findNearestPoly(&s.destination.x, kPathHalfExtents, &filter, &ref, nearest);
        if (!ref) return false;
        s.destinationRef = ref;
        s.arrived = false;
        return crowd->requestMoveTarget(s.crowd, ref, nearest);
    }

    dtCrowdAgent* CrowdAgent(const AgentSlot& s) const { return s.crowd >= 0 && crowd ? crowd->getEditableAgent(s.crowd) : nullptr; }

    // Path length from the agent through the upcoming corners. The crowd keeps just the next few,
    // so on a longer path the rest counts as a straight line to the target and the result can be
    // too short. With corners after 3 m and another 4 m, and the target 5 m beyond, it returns 12.
    float Remaining(const AgentSlot& s) const {
        const dtCrowdAgent* ag = CrowdAgent(s);
        if (!ag || !s.hasDestination) return 0.f;
        vec3 prev = V(ag->npos);
        float d = 0.f;
        for (int i = 0; i < ag->ncorners; ++i) {
            vec3 c = V(&ag->cornerVerts[i * 3]);
            d += glm::length(c - prev);
            prev = c;
        }
        if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
            d += glm::length(V(ag->targetPos) - prev);
        return d;
    }

    // Moves the simulated position along the surface; a far jump teleports instead.
    void PlaceAt(int slot, vec3 p) {
        // Outside the crowd the position is stored as given, without snapping to the mesh;
        // JoinCrowd snaps it later.
        AgentSlot& s = agents[size_t(slot)];
        dtCrowdAgent* ag = CrowdAgent(s);
        if (!ag) {
            s.position = p;
            return;
        }
        // Slides from the current polygon toward p and stops at mesh edges, so the result may fall
        // short of p.
        ag->corridor.movePosition(&p.x, query.get(), &filter);
        vec3 got = V(ag->corridor.getPos());
        // Height is left out because the mesh decides it. A push 0.3 m into a wall just ends at
        // the wall, while a target 2 m past it leaves a gap above 0.5 m and makes the agent rejoin
        // near p.
        if (glm::length(vec2(got.x - p.x, got.z - p.z)) > 0.5f) {
            LeaveCrowd(s);
            if (!JoinCrowd(slot, p, true)) s.position = p;
            return;
        }
        // The crowd steps from npos, so it has to follow the corridor or the move would be undone.
        dtVcopy(ag->npos, &got.x);
        s.position = got;
    }

    // The version is read after the write, so that Update does not mistake our own change for a
    // teleport. baseOffset is added here and taken off again wherever a transform is read.
    void WriteTransform(AgentSlot& s, NavMeshAgent& a) {
        if (!a.updatePosition) return;
        Transform& t = a.transform();
        t.SetPosition(s.position + vec3(0, a.baseOffset, 0));
        s.writtenVersion = t.Version();
    }

    // Picks the link by its nearest entrance and orients it so that startPos is where the agent
    // enters. For a two-way link from x = 0 to x = 4 and an agent at 3.9, the far end wins (0.1
    // against 3.9) and start and end are swapped. The end of a one-way link is no entrance.
    OffMeshLinkData NearestLink(vec3 p) const {
        OffMeshLinkData out;
        float best = 1e30f;
        for (auto& l : links) {
            float ds = glm::length(l.start - p), de = glm::length(l.end - p);
            if (ds < best) {
                best = ds;
                out = {l.start, l.end, true};
            }
            if (l.biDirectional && de < best) {
                best = de;
                out = {l.end, l.start, true};
            }
        }
        return out;
    }

    // Runs in three steps whose order matters: changes from the game go into the crowd, the crowd
    // moves, and the results go out to slots and transforms.
    void Update(float dt) {
        // before: join, follow moved transforms, pick up changed settings
        for (size_t i = 0; i < agents.size(); ++i) {
            AgentSlot& s = agents[i];
            NavMeshAgent* a = Resolve(s);
            if (!a) continue;
            Transform& t = a->transform();
            if (s.crowd < 0) {
                // Retries agents that could not join earlier. One held at a link is left out,
                // since joining would take it off the link before the game has finished the
                // crossing.
                if (!s.onLink && crowd) {
                    // With updatePosition off the transform may be somewhere else entirely, so the
                    // simulated position counts instead.
                    vec3 from = a->updatePosition ? t.Position() - vec3(0, a->baseOffset, 0) : s.position;
                    if (JoinCrowd(int(i), from, true)) s.writtenVersion = t.Version();
                }
                continue;
            }
            if (a->updatePosition && t.Version() != s.writtenVersion) {
                PlaceAt(int(i), t.Position() - vec3(0, a->baseOffset, 0));
                s.writtenVersion = t.Version();
                // PlaceAt may have taken the agent out without getting it back in; the code below
                // needs a valid crowd index.
                if (s.crowd < 0) continue;
            }
            dtCrowdAgentParams p = ParamsFor(*a, s);
            // Braking: never faster than what still stops at the stopping distance.
            const dtCrowdAgent* ag = crowd->getAgent(s.crowd);
            // Braking waits until the path's end is among the known corners; before that the
            // remaining distance is just an estimate.
            if (a->autoBraking && s.hasDestination && ag->ncorners > 0 &&
                (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
                float room = std::max(0.f, Remaining(s) - a->stoppingDistance);
                // From v² = 2·a·d. At 8 m/s² and 1 m of room this allows 4 m/s, so an agent with
                // speed 3.5 is not slowed yet; at 0.25 m it allows 2 m/s.
                p.maxSpeed = std::min(p.maxSpeed, std::sqrt(2.f * p.maxAcceleration * room));
            }
            if (!SameParams(p, s.params)) {
                s.params = p;
                crowd->updateAgentParameters(s.crowd, &p);
            }
        }
        // A paused frame, with dt 0, still takes in moved transforms and settings above but
        // neither steps nor writes anything back. The negated test also stops on NaN.
        if (!crowd || !(dt > 0.f)) return;
        crowd->update(dt, nullptr);
        // Frees placeholder indices whose crossing animation has ended, so that new agents can use
        // them.
        std::erase_if(crossingPlaceholders, [this](int idx) {
            if (crowd->getAgent(idx)->state == DT_CROWDAGENT_STATE_OFFMESH) return false;
            crowd->removeAgent(idx);
            return true;
        });

        // after: links, arrival, transforms
        for (size_t i = 0; i < agents.size(); ++i) {
            AgentSlot& s = agents[i];
            NavMeshAgent* a = Resolve(s);
            if (!a) continue;
            if (s.crowd < 0) {
                // A held agent's transform follows the slot position, which AgentMove and
                // AgentSetNextPosition can change while the game carries it across.
                if (s.onLink) WriteTransform(s, *a);
                continue;
            }
            const dtCrowdAgent* ag = crowd->getAgent(s.crowd);
            s.position = V(ag->npos);
            if (ag->state == DT_CROWDAGENT_STATE_OFFMESH) {
                if (!s.onLink) {
                    s.onLink = true;
                    // Looked up once, on entering, while the agent is still near the entrance.
                    // Later in the crossing the exit of a two-way link could be nearer and would
                    // turn the link around.
                    s.link = NearestLink(s.position);
                    if (!a->autoTraverseOffMeshLink) {
                        // Waits at the link's start until the game crosses it and calls CompleteOffMeshLink.
                        LeaveCrowd(s);
                        // Replaces the position LeaveCrowd just saved, so that the wait happens
                        // exactly at the link's start.
                        s.position = s.link.startPos;
                    }
                }
            } else if (s.onLink) {
                // Here the crowd has finished the crossing by itself and the agent is walking
                // again.
                s.onLink = false;
                s.link = {};
            }
            // Arrival is judged just on a ready path while walking. During a pending request the
            // corners do not yet describe the way to the new destination.
            if (s.crowd >= 0 && s.hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                ag->state == DT_CROWDAGENT_STATE_WALKING) {
                bool atEnd = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
                float remaining = Remaining(s);
                bool arrived = (atEnd || ag->ncorners == 0) && remaining <= a->stoppingDistance + 1e-3f;
                // Arriving and setting off again use different limits, so that light pushes do not
                // make the agent twitch. With a stopping distance of 1 m it arrives at 1.001 m,
                // stays when pushed to 1.2 m, and walks again beyond 1.25 m.
                if (arrived != s.arrived && (arrived || remaining > a->stoppingDistance + 0.25f)) s.arrived = arrived;
            }
            WriteTransform(s, *a);
            if (a->updateRotation && s.crowd >= 0) {
                vec3 v = V(ag->vel);
                v.y = 0.f;
                // Below 0.1 m/s the direction of motion is mostly noise, so the agent keeps its
                // facing. Vertical speed was dropped to keep it upright.
                if (glm::length(v) > 0.1f) {
                    Transform& t = a->transform();
                    t.SetRotation(math::RotateTowards(t.Rotation(), math::LookRotation(v), a->angularSpeed * dt));
                    // Turning is our own write as well, so the version is noted again to keep the
                    // next Update from placing the agent anew.
                    s.writtenVersion = t.Version();
                }
            }
        }
    }
};

// ---------------- NavMeshWorld ----------------

NavMeshWorld::NavMeshWorld(World& world) : Module(world), impl_(std::make_unique<Impl>(world)) {}
// Defined here because the unique_ptr needs the complete Impl to destroy it.
NavMeshWorld::~NavMeshWorld() = default;

// Just sets a flag, so several surfaces enabled together cost one build. A surface already in the
// mesh asks for nothing when it is enabled again.
void NavMeshWorld::SurfaceEnabled(const NavMeshSurface& surface) {
    auto& from = impl_->builtFrom;
    if (std::find(from.begin(), from.end(), surface.Id()) == from.end()) impl_->pendingBuild = true;
}

// Const so that queries can call it. The flag is cleared before building, so a failed build is not
// repeated on each later query.
void NavMeshWorld::BuildIfPending() const {
    if (!impl_->pendingBuild) return;
    impl_->pendingBuild = false;
    const_cast<NavMeshWorld*>(this)->Build();
}

bool NavMeshWorld::Build() {
    impl_->pendingBuild = false;
    auto surfaces = world_.FindObjectsOfType<NavMeshSurface>();
    if (surfaces.empty()) {
        Log::Warning("NavMesh build: no NavMeshSurface in the loaded scenes");
        return false;
    }
    const NavMeshSurface& first = *surfaces.front();
    NavMeshBuildSettings st;
    st.agentRadius = first.agentRadius;
    st.agentHeight = first.agentHeight;
    st.agentClimb = first.agentClimb;
    st.agentSlope = first.agentSlope;
    st.cellSize = first.cellSize;
    st.cellHeight = first.cellHeight;

    std::vector<vec3> verts;
    std::vector<int> tris;
    std::unordered_set<HandleId> seen;
    // Adds one collider's triangles if it may count. seen keeps a collider reached through two
    // surfaces from being added twice. Rigidbodies and character controllers are left out because
    // they move, and the mesh would not follow them.
    auto take = [&](const Ref<Collider>& ref, int layerMask) {
        const uint32_t mask = uint32_t(layerMask);
        Collider* c = ref.Get();
        if (!c || !c->Enabled() || c->isTrigger || !seen.insert(c->Id()).second) return;
        if (dynamic_cast<CharacterController*>(c) || c->GetComponentInParent<Rigidbody>()) return;
        // Tests the layer's bit: layer 3 with mask 8 gives (8 >> 3) & 1 = 1 and passes. The & 31
        // keeps the shift within the 32 bits.
        if (!((mask >> uint32_t(c->gameObject().Layer() & 31)) & 1u)) return;
        c->AppendTriangles(verts, tris);
    };
    for (auto& surface : surfaces) {
        if (surface->collectObjects == NavMeshSurface::Collect::All) {
            for (auto& c : world_.FindObjectsOfType<Collider>()) take(c, surface->layerMask);
        } else {
            for (auto& c : surface->gameObject().GetComponentsInChildren<Collider>()) take(c, surface->layerMask);
        }
    }
    std::vector<NavMeshLinkSpec> links;
    // Links are read at build time, so one that is moved, enabled or disabled later takes effect
    // with the next build.
    for (auto& l : world_.FindObjectsOfType<OffMeshLink>())
        if (l->Enabled()) links.push_back({l->StartPosition(), l->EndPosition(), l->biDirectional, l->radius});
    if (!impl_->BuildMesh(st, verts, tris, links)) return false;
    // Recorded after success only, so a surface whose build failed still counts as new when it is
    // enabled again.
    impl_->builtFrom.clear();
    for (auto& surface : surfaces) impl_->builtFrom.push_back(surface.Id());
    return true;
}

// Builds from the caller's triangles without looking at surfaces. builtFrom stays as it was, so a
// surface enabled later can still ask for a scene build.
bool NavMeshWorld::Build(const NavMeshBuildSettings& settings, const std::vector<vec3>& vertices,
                         const std::vector<int>& indices, const std::vector<NavMeshLinkSpec>& links) {
    return impl_->BuildMesh(settings, vertices, indices, links);
}

void NavMeshWorld::Clear() { impl_->Clear(); }
// Answers for the mesh as it stands; a pending build is not run first.
bool NavMeshWorld::HasNavMesh() const { return impl_->mesh != nullptr; }
double NavMeshWorld::LastBuildMilliseconds() const { return impl_->buildMs; }

std::optional<vec3> NavMeshWorld::SamplePosition(vec3 point, float maxDistance, int) const {
    BuildIfPending();
    if (!impl_->query || !(maxDistance > 0.f)) return std::nullopt;
    float ext[3] = {maxDistance, maxDistance, maxDistance};
    float nearest[3];
    dtPolyRef ref = 0;
    impl_->query->findNearestPoly(&point.x, ext, &impl_->filter, &ref, nearest);
    // The search uses a box, whose corners reach about 1.73 times maxDistance, so the true
    // distance is checked as well.
    if (!ref || glm::length(V(nearest) - point) > maxDistance) return std::nullopt;
    return V(nearest);
}

NavPath NavMeshWorld::CalculatePath(vec3 from, vec3 to, int) const {
    NavPath out;
    BuildIfPending();
    auto* q = impl_->query.get();
    if (!q) return out;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    q->findNearestPoly(&from.x, kPathHalfExtents, &impl_->filter, &startRef, start);
    q->findNearestPoly(&to.x, kPathHalfExtents, &impl_->filter, &endRef, end);
    // With either end off the mesh the caller gets a path without corners.
    if (!startRef || !endRef) return out;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtStatus st = q->findPath(startRef, endRef, start, end, &impl_->filter, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return out;
    // A cut-off path may end before the goal's polygon, so the last polygon is compared in
    // addition to the status flag.
    bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    float goal[3] = {end[0], end[1], end[2]};
    // A partial path ends at the point of its last polygon closest to the goal; heading for the
    // goal itself would leave the polygons found.
    if (partial) q->closestPointOnPoly(polys[count - 1], end, goal, nullptr);
    float straight[kMaxPathPolys * 3];
    int n = 0;
    // Pulls the polygon corridor tight, leaving the start, the turning points and the goal as
    // corners.
    q->findStraightPath(start, goal, polys, count, straight, nullptr, nullptr, &n, kMaxPathPolys);
    for (int i = 0; i < n; ++i) out.corners.push_back(V(&straight[i * 3]));
    out.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return out;
}

void NavMeshWorld::Run(Phase phase) {
    if (phase != Phase::Navigation) return;
    // Comes before the step so that agents move on the new mesh in the same frame.
    BuildIfPending();
    impl_->Update(world_.time().deltaTime);
}

void NavMeshWorld::SceneObjectsCreated(Scene&) {
    for (auto& s : world_.FindObjectsOfType<NavMeshSurface>())
        if (s->buildOnLoad) {
            // One build covers all surfaces in the loaded scenes, so the first one that wants it
            // is enough.
            Build();
            return;
        }
}

// The mesh is not divided by scene, so unloading drops it as a whole.
void NavMeshWorld::SceneUnloaded(Scene&) { impl_->Clear(); }

void NavMeshWorld::AddAgent(NavMeshAgent& agent) {
    if (agent.slot_ >= 0) return;
    int i;
    if (!impl_->freeAgents.empty()) {
        i = impl_->freeAgents.back();
        impl_->freeAgents.pop_back();
    } else {
        i = int(impl_->agents.size());
        impl_->agents.emplace_back();
    }
    // Taken after emplace_back, which may move the slots in memory and would leave an earlier
    // reference dangling.
    auto& s = impl_->agents[size_t(i)];
    s = Impl::AgentSlot{};
    s.id = agent.Id();
    s.alive = true;
    s.position = agent.transform().Position() - vec3(0, agent.baseOffset, 0);
    agent.slot_ = i;
    // Failing to join is fine: the slot stays registered and Update tries again.
    if (impl_->JoinCrowd(i, s.position, false)) s.writtenVersion = agent.transform().Version();
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& agent) {
    if (agent.slot_ < 0) return;
    auto& s = impl_->agents[size_t(agent.slot_)];
    // Comes before the reset, which would lose the crowd index and leave the agent behind in the
    // crowd.
    impl_->LeaveCrowd(s);
    s = Impl::AgentSlot{};
    impl_->freeAgents.push_back(agent.slot_);
    agent.slot_ = -1;
}

bool NavMeshWorld::AgentSetDestination(NavMeshAgent& agent, vec3 target) {
    if (agent.slot_ < 0) return false;
    BuildIfPending();
    auto& s = impl_->agents[size_t(agent.slot_)];
    if (!impl_->query) return false;
    float nearest[3];
    dtPolyRef ref = 0;
    impl_->query->findNearestPoly(&target.x, kPathHalfExtents, &impl_->filter, &ref, nearest);
    if (!ref) return false;
    // Stores the point on the mesh, which AgentState later reports as the destination, not the raw
    // target.
    s.destination = V(nearest);
    s.hasDestination = true;
    s.arrived = false;
    // The destination is kept in either case. An agent that is outside for another reason gets
    // false here, but still requests it when Update joins it.
    if (s.crowd < 0) return s.onLink;   // a held agent heads there once it completes the link
    return impl_->RequestDestination(s);
}

void NavMeshWorld::AgentResetPath(NavMeshAgent& agent) {
    if (agent.slot_ < 0) return;
    auto& s = impl_->agents[size_t(agent.slot_)];
    s.hasDestination = false;
    // Without this an agent that had arrived would keep its top speed of 0.
    s.arrived = false;
    if (s.crowd >= 0) impl_->crowd->resetMoveTarget(s.crowd);
}

bool NavMeshWorld::AgentWarp(NavMeshAgent& agent, vec3 position) {
    BuildIfPending();
    if (agent.slot_ < 0 || !impl_->query) return false;
    auto& s = impl_->agents[size_t(agent.slot_)];
    float nearest[3];
    dtPolyRef ref = 0;
    impl_->query->findNearestPoly(&position.x, kPathHalfExtents, &impl_->filter, &ref, nearest);
    if (!ref) return false;
    // Nothing has changed up to here, so a warp to a spot off the mesh leaves the agent on its old
    // path. From here on, path and link are dropped, since they belong to the old place.
    impl_->LeaveCrowd(s);
    s.onLink = false;
    s.link = {};
    s.hasDestination = false;
    s.arrived = false;
    // Set after LeaveCrowd, which stores the old position, and before JoinCrowd, which may fail
    // and leave it as it is.
    s.position = V(nearest);
    impl_->JoinCrowd(agent.slot_, V(nearest), false);
    impl_->WriteTransform(s, agent);
    return true;
}

void NavMeshWorld::AgentMove(NavMeshAgent& agent, vec3 offset) {
    if (agent.slot_ < 0) return;
    auto& s = impl_->agents[size_t(agent.slot_)];
    impl_->PlaceAt(agent.slot_, s.position + offset);
    // Written at once, so the transform is current before the next Update and the move does not
    // read as a teleport.
    impl_->WriteTransform(s, agent);
}

void NavMeshWorld::AgentSetNextPosition(NavMeshAgent& agent, vec3 position) {
    if (agent.slot_ < 0) return;
    // The transform is not touched here; Update writes it after the next step if the agent drives
    // it.
    impl_->PlaceAt(agent.slot_, position);
}

void NavMeshWorld::AgentSetVelocity(NavMeshAgent& agent, vec3 velocity) {
    if (agent.slot_ < 0) return;
    if (dtCrowdAgent* ag = impl_->CrowdAgent(impl_->agents[size_t(agent.slot_)])) {
        // The next step accelerates from vel toward the steering result, so the given velocity
        // fades at the agent's acceleration instead of lasting. Outside the crowd the call has no
        // effect.
        dtVcopy(ag->vel, &velocity.x);
        dtVcopy(ag->nvel, &velocity.x);
        dtVcopy(ag->dvel, &velocity.x);
    }
}

void NavMeshWorld::AgentCompleteOffMeshLink(NavMeshAgent& agent) {
    if (agent.slot_ < 0) return;
    auto& s = impl_->agents[size_t(agent.slot_)];
    if (!s.onLink) return;
    // Copied first because the link is cleared before the position is used.
    vec3 end = s.link.endPos;
    // Does nothing for a held agent, but ends a crossing the crowd is still playing. It also
    // overwrites the position, so the link's end is stored afterwards.
    impl_->LeaveCrowd(s);
    s.onLink = false;
    s.link = {};
    s.position = end;
    impl_->JoinCrowd(agent.slot_, end, true);
}

NavMeshWorld::AgentState NavMeshWorld::QueryAgent(const NavMeshAgent& agent) const {
    AgentState out;
    if (agent.slot_ < 0) return out;
    const auto& s = impl_->agents[size_t(agent.slot_)];
    out.nextPosition = s.position;
    // Without a destination the agent reports its own position, so the distance to it reads as
    // zero.
    out.destination = s.hasDestination ? s.destination : s.position;
    out.onOffMeshLink = s.onLink;
    out.link = s.link;
    const dtCrowdAgent* ag = impl_->CrowdAgent(s);
    // An agent held at a link is outside the crowd but still counts as on the mesh, and keeps its
    // path if it has a destination.
    out.onNavMesh = ag != nullptr || s.onLink;
    if (!ag) {
        out.status = s.hasDestination ? NavPathStatus::Complete : NavPathStatus::Invalid;
        out.hasPath = s.hasDestination && s.onLink;
        return out;
    }
    out.velocity = V(ag->vel);
    if (s.hasDestination) {
        unsigned char ts = ag->targetState;
        // The three states between the request and a finished path search.
        out.pathPending = ts == DT_CROWDAGENT_TARGET_REQUESTING || ts == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                          ts == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
        out.hasPath = ts == DT_CROWDAGENT_TARGET_VALID;
        out.status = ts == DT_CROWDAGENT_TARGET_FAILED ? NavPathStatus::Invalid
                     : ag->partial                     ? NavPathStatus::Partial
                                                       : NavPathStatus::Complete;
        // No corners lead to the new destination while the search runs, so the straight line
        // stands in for the path length.
        out.remainingDistance = out.pathPending ? glm::length(s.destination - s.position) : impl_->Remaining(s);
    } else {
        out.status = NavPathStatus::Complete;
    }
    return out;
}

} // namespace eng
