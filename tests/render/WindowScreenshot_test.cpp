// Starts the real game in a window on a virtual X display, takes a screenshot and looks at it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

const char* kDisplay = "xvfb-run -a -s \"-screen 0 1280x720x24\"";

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "";
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        fs::path candidate = fs::path(all.substr(start, end - start)) / program;
        std::error_code ec;
        if (!candidate.empty() && fs::exists(candidate, ec)) return true;
        start = end + 1;
    }
    return false;
}

int RunCommand(const std::string& command, const fs::path& log) {
    int status = std::system((command + " >" + log.string() + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    [[nodiscard]] const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

class WindowScreenshot : public testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("xvfb-run") || !OnPath("xauth"))
            GTEST_SKIP() << "xvfb-run (package xvfb) or xauth is not installed: no virtual display for the window test";
        dir = fs::temp_directory_path() / ("wheelhero_render_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        if (RunCommand(std::string(kDisplay) + " true", dir / "probe.log") != 0)
            GTEST_SKIP() << "no X server could be started by xvfb-run: " << ReadAll(dir / "probe.log");
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }

    // Runs the game in the window with these arguments; its exit code.
    int Play(const std::string& args) {
        // Leak checks are off in the child only: the system's D-Bus and GL driver libraries leak at exit
        // even in a bare SDL window program, and the driver is unloaded before the report can name it.
        std::string command = std::string(kDisplay) +
                              " env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                              WHEELHERO_BINARY + " " + args + " --data-dir " + (dir / "data").string();
        return RunCommand(command, dir / "game.log");
    }

    // Plays a scene for some frames in the window and loads the screenshot it wrote.
    Pixels Shoot(const std::string& scene, int frames) {
        return Capture("--scene " + scene + " --frames " + std::to_string(frames));
    }

    Pixels Capture(const std::string& args) {
        fs::path png = dir / "shot.png";
        int code = Play(args + " --screenshot " + png.string());
        std::string log = ReadAll(dir / "game.log");
        EXPECT_EQ(code, 0) << log;
        Pixels p;
        int channels = 0;
        unsigned char* data = stbi_load(png.string().c_str(), &p.width, &p.height, &channels, 3);
        EXPECT_NE(data, nullptr) << "no readable screenshot; game log:\n" << log;
        if (data) {
            p.rgb.assign(data, data + size_t(p.width) * size_t(p.height) * 3);
            stbi_image_free(data);
        }
        return p;
    }

    fs::path dir;
};

TEST_F(WindowScreenshot, RenderTestSceneShowsTheWorldAndItsCanvas) {
    Pixels p = Shoot("RenderTest", 20);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);

    // Not blank: sky, ground tiles, lit faces, text and bars give many colours.
    std::set<int> colours;
    for (int y = 0; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4) {
            const unsigned char* c = p.At(x, y);
            colours.insert((c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4));
        }
    EXPECT_GE(colours.size(), 12u);

    // The red box stands in front of the camera: its colour fills the middle of the frame.
    int red = 0, samples = 0;
    for (int y = p.height / 2 - 40; y < p.height / 2 + 40; y += 4)
        for (int x = p.width / 2 - 40; x < p.width / 2 + 40; x += 4, ++samples) {
            const unsigned char* c = p.At(x, y);
            if (c[0] > 70 && c[0] > 2 * c[1] && c[0] > 2 * c[2]) ++red;
        }
    EXPECT_GT(red, samples * 3 / 4) << red << " of " << samples << " centre samples are the box's red";

    // The title text is white on the sky near the top edge (the screen-space canvas drew).
    int white = 0;
    for (int y = 10; y < 80; ++y)
        for (int x = 300; x < 980; ++x) {
            const unsigned char* c = p.At(x, y);
            if (c[0] > 230 && c[1] > 230 && c[2] > 230) ++white;
        }
    EXPECT_GT(white, 200);
}

// The command line's cap wins over the game's own 60 frames per second, and the loop keeps to it.
TEST_F(WindowScreenshot, MaxFpsCapsTheWindowOverTheGamesRate) {
    fs::path dump = dir / "out.json";
    ASSERT_EQ(Play("--scene PlayerTest --seconds 2 --max-fps 12 --dump " + dump.string()), 0) << ReadAll(dir / "game.log");
    std::string text = ReadAll(dump);
    auto at = text.find("\"frame\":");
    ASSERT_NE(at, std::string::npos) << text.substr(0, 200);
    long frames = std::strtol(text.c_str() + at + 8, nullptr, 10);
    EXPECT_GE(frames, 12) << "the capped window still draws every period";
    EXPECT_LE(frames, 2 * 12 + 2) << "more frames than 12 a second";
}

// Closed shapes are drawn by their front faces only: a box hides a ball inside it, a mirrored one too. Drawn
// by the wrong faces, the ball would show through the missing near side.
TEST_F(WindowScreenshot, ClosedShapesHideWhatIsInsideThem) {
    Pixels p = Capture("--content " + std::string(WHEELHERO_TEST_FIXTURES) + "/content/culling --frames 5");
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    struct Spot {
        const char* what;
        int x, y;
    };
    for (Spot s : {Spot{"box", 640, 360}, Spot{"mirrored box", 1085, 360}}) {
        const unsigned char* c = p.At(s.x, s.y);
        EXPECT_TRUE(c[0] > 100 && c[2] < 60) << "the " << s.what << " shows rgb(" << int(c[0]) << ", " << int(c[1]) << ", "
                                             << int(c[2]) << ") where its red front face should be";
    }
}

} // namespace

namespace {

// Share of the sampled pixels of a region (x0..x1, y0..y1 from the top-left) that pass a colour test.
template <class Test> float Share(const Pixels& p, int x0, int y0, int x1, int y1, Test&& test) {
    int hit = 0, all = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2, ++all) hit += test(p.At(x, y)) ? 1 : 0;
    return all ? float(hit) / float(all) : 0.f;
}

TEST_F(WindowScreenshot, MenuShowsItsTitleItsButtonsAndTheCoinCounter) {
    Pixels p = Shoot("1", 150);   // past the title's entrance
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);

    std::set<int> colours;
    for (int y = 0; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4) {
            const unsigned char* c = p.At(x, y);
            colours.insert((c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4));
        }
    EXPECT_GE(colours.size(), 40u) << "a drawn scene, panels and texts, not a flat test screen";

    // The title's two words: yellow letters, then orange ones, at the top centre.
    auto yellow = [](const unsigned char* c) { return c[0] > 200 && c[1] > 170 && c[2] < 120; };
    auto orange = [](const unsigned char* c) { return c[0] > 200 && c[1] > 80 && c[1] < 170 && c[2] < 110; };
    EXPECT_GT(Share(p, 575, 26, 785, 76, yellow), 0.12f) << "the first title word";
    EXPECT_GT(Share(p, 615, 88, 780, 136, orange), 0.12f) << "the second title word";
    // The big green Play button at the bottom right, its white label on it.
    auto green = [](const unsigned char* c) { return c[1] > 160 && c[0] < 120 && c[2] < 120; };
    auto white = [](const unsigned char* c) { return c[0] > 230 && c[1] > 230 && c[2] > 230; };
    EXPECT_GT(Share(p, 930, 575, 1240, 680, green), 0.5f) << "the Play button";
    EXPECT_GT(Share(p, 1000, 600, 1170, 655, white), 0.08f) << "its label";
    // The left column of tiles: purple, orange and teal faces.
    auto purple = [](const unsigned char* c) { return c[2] > 170 && c[0] > 90 && c[0] < 150 && c[1] < 110; };
    EXPECT_GT(Share(p, 30, 170, 190, 280, purple), 0.4f) << "the achievements tile";
    // The coin counter's coin at the top right.
    EXPECT_GT(Share(p, 982, 42, 1008, 68, [](const unsigned char* c) { return c[0] > 220 && c[1] > 180 && c[2] < 60; }), 0.4f);
}

} // namespace
