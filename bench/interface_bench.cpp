// The interface: a headless frame of the menu panels scene, and of a synthetic tree of nested panels
// (depth 2 to 12; every panel is a column with a fitter holding a title, a button row and the next
// panel), side by side. Each also measures the draw preparation a window adds every frame: the
// screen-space draw order and the triangles of every graphic.
//
//   cmake --preset release && cmake --build --preset release --target interface_bench
//   build/release/bench/interface_bench
#include "BenchSupport.h"

#include <memory>

#include "engine/render/FontAtlas.h"
#include "engine/render/WorldRenderer.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// Loaded on the first call and kept for the whole run, so rebuilding a scene does not load the
// font again.
const eng::FontAtlas& Font() {
    static const eng::FontAtlas font = [] {
        eng::FontAtlas f;
        f.Load(eng::RenderSettings{}.font);
        return f;
    }();
    return font;
}

// What a window does with the interface after the frame: draw order, then triangles.
size_t PrepareDraw(eng::World& world, eng::UiBatch& batch) {
    // The batch lives as long as its scene, so the last pass's triangles have to go first, or the
    // returned count would grow with each pass.
    batch.Clear();
    for (auto& g : world.GetModule<eng::UiModule>().DrawOrder())
        if (g) batch.Add(*g);
    return batch.Vertices().size();
}

// Adds a rect only if the object has none, so calling it twice on one object gives the same rect.
eng::RectTransform& Rect(eng::GameObject& o) {
    if (auto r = o.GetComponent<eng::RectTransform>()) return *r;
    return *o.AddComponent<eng::RectTransform>();
}

eng::GameObject& Panel(eng::World& world, const std::string& name, eng::Transform& parent) {
    auto& o = *world.CreateObject(name, &parent);
    auto& r = Rect(o);
    r.anchorMin = eng::vec2(0.f);
    r.anchorMax = eng::vec2(1.f);
    r.sizeDelta = eng::vec2(-16.f);
    o.AddComponent<eng::Image>()->color = eng::Color(0.2f, 0.25f, 0.3f, 0.9f);
    auto column = o.AddComponent<eng::VerticalLayoutGroup>();
    column->padding = eng::vec4(8.f);
    column->spacing = 4.f;
    column->childControlWidth = true;
    o.AddComponent<eng::ContentSizeFitter>()->verticalFit = eng::FitMode::PreferredSize;
    return o;
}

// The members are built before the constructor body runs, so the world and the font already exist
// when PrepareGame registers the types and loads the content.
struct TreeScene {
    int depth;
    eng::World world;
    eng::UiBatch batch{Font()};

    explicit TreeScene(int d) : depth(d) {
        bench::PrepareGame();
        bench::PrepareWorld(world);
        auto& canvasObject = *world.CreateObject("Canvas");
        Rect(canvasObject);
        canvasObject.AddComponent<eng::Canvas>();
        eng::Transform* parent = &canvasObject.transform();
        // Each level adds five objects: panel, title, row and two buttons. Depth 2 gives Canvas >
        // Panel0 > Panel1 and 11 objects with the canvas; depth 12 gives 61.
        for (int level = 0; level < depth; ++level) {
            auto& panel = Panel(world, "Panel" + std::to_string(level), *parent);
            auto& title = *world.CreateObject("Title", &panel.transform());
            Rect(title).sizeDelta = eng::vec2(200.f, 24.f);
            auto text = title.AddComponent<eng::Text>();
            text->text = "Level " + std::to_string(level);
            text->fontSize = 18;
            auto& row = *world.CreateObject("Buttons", &panel.transform());
            Rect(row).sizeDelta = eng::vec2(200.f, 40.f);
            row.AddComponent<eng::HorizontalLayoutGroup>()->spacing = 4.f;
            for (const char* label : {"Ok", "Cancel"}) {
                auto& button = *world.CreateObject(label, &row.transform());
                Rect(button).sizeDelta = eng::vec2(90.f, 40.f);
                button.AddComponent<eng::Image>();
                button.AddComponent<eng::Button>();
            }
            parent = &panel.transform();
        }
        // Ten frames run here so that the cost of the first ones stays out of the timings.
        for (int i = 0; i < 10; ++i) world.Step(bench::kFrame);
    }
};

struct MenuPanelsScene {
    eng::World world;
    eng::UiBatch batch{Font()};
    MenuPanelsScene() {
        bench::PrepareGame();
        bench::LoadScene(world, "MenuPanelsTest");
        for (int i = 0; i < 10; ++i) world.Step(bench::kFrame);
    }
};

// One world at a time: handles resolve against the latest world, so two alive would read each other's.
std::unique_ptr<TreeScene> gTree;
std::unique_ptr<MenuPanelsScene> gMenu;
// Vertex counts of the latest draw pass; the depths share the "tree" key, so the last one run
// stands there.
std::map<std::string, size_t> gVertices;

// Keeps the tree between calls and rebuilds it only when the depth changes. Both scenes are reset
// before make_unique runs: a plain assignment would build the new world while the old one was
// still alive.
TreeScene& Tree(int depth) {
    if (!gTree || gTree->depth != depth) {
        gMenu.reset();
        gTree.reset();
        gTree = std::make_unique<TreeScene>(depth);
    }
    return *gTree;
}

MenuPanelsScene& Menu() {
    if (!gMenu) {
        gTree.reset();
        gMenu = std::make_unique<MenuPanelsScene>();
    }
    return *gMenu;
}

void BM_MenuPanelsFrame(benchmark::State& state) {
    // Fetched before the loop, where timing starts, so building the scene is not measured.
    auto& scene = Menu();
    for (auto _ : state) scene.world.Step(bench::kFrame);
}
// Does not step the world, so each pass prepares the same interface state again; the timing
// includes the map lookup.
void BM_MenuPanelsDraw(benchmark::State& state) {
    auto& scene = Menu();
    for (auto _ : state) gVertices["menu"] = PrepareDraw(scene.world, scene.batch);
}
void BM_PanelTreeFrame(benchmark::State& state) {
    auto& scene = Tree(int(state.range(0)));
    for (auto _ : state) scene.world.Step(bench::kFrame);
}
void BM_PanelTreeDraw(benchmark::State& state) {
    auto& scene = Tree(int(state.range(0)));
    for (auto _ : state) gVertices["tree"] = PrepareDraw(scene.world, scene.batch);
}

// The reporter picks up the "median" aggregate, which exists only because the benchmark is
// repeated. The unit matters too: main divides by 1000 to turn microseconds into milliseconds.
#define INTERFACE_BENCH(b) b->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true)
INTERFACE_BENCH(BENCHMARK(BM_MenuPanelsFrame));
INTERFACE_BENCH(BENCHMARK(BM_MenuPanelsDraw));
// Runs depths 2, 4, 6, 8, 10 and 12, under names such as "BM_PanelTreeFrame/4"; the loop in main
// has to ask for the same depths.
INTERFACE_BENCH(BENCHMARK(BM_PanelTreeFrame)->DenseRange(2, 12, 2));
INTERFACE_BENCH(BENCHMARK(BM_PanelTreeDraw)->DenseRange(2, 12, 2));

} // namespace

int main(int argc, char** argv) {
    bench::MedianReporter reporter;
    bench::Run(argc, argv, reporter);
    // Ends the worlds while main is still running, not during static destruction, whose order
    // across source files is not fixed.
    gTree.reset();
    gMenu.reset();
    // Median gives 0 for a benchmark the command line filtered out, and its line is then skipped.
    if (double m = reporter.Median("BM_MenuPanelsFrame"); m > 0)
        std::printf("menu panels scene: %.3f ms a frame (target <= 0.05 ms), draw preparation %.3f ms\n", m / 1000.0,
                    reporter.Median("BM_MenuPanelsDraw") / 1000.0);
    for (int depth = 2; depth <= 12; depth += 2) {
        double frame = reporter.Median("BM_PanelTreeFrame/" + std::to_string(depth));
        if (frame > 0)
            std::printf("panel tree depth %2d: %.3f ms a frame%s, draw preparation %.3f ms\n", depth, frame / 1000.0,
                        depth == 12 ? " (target <= 0.1 ms)" : "",
                        reporter.Median("BM_PanelTreeDraw/" + std::to_string(depth)) / 1000.0);
    }
    benchmark::Shutdown();
    return 0;
}
