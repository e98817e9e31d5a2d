/*
 * Sends the game's web requests to a small server inside the test process and checks what comes
 * back. Answers arrive while frames are stepped, so the tests wait with StepUntil, which lets real
 * time pass between frames. The first group covers the request runner and its callbacks, the next
 * ones a page check that answers without waiting and a promotion button that depends on a
 * downloaded picture. The last tests make sure that the start scene and menu send nothing and that
 * the content files hold no web address.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ServicesFixture.h"
#include "engine/input/Input.h"
#include "engine/platform/WebClient.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/services/PelWebRequests.h"
#include "game/services/PromotionManager.h"
#include "game/services/ShowBanner.h"
#include "support/LocalHttpServer.h"
#include "support/NamedCase.h"

namespace servicestest {
namespace {

using testsupport::LocalHttpServer;

// The server is a base so that it outlives the world and the transfers still running in it.
struct ServerHolder {
    LocalHttpServer server;
};

// ServerHolder has to stay the first base. Bases are destroyed in reverse order, so the world in
// ServicesGame goes before the server does.
class WebRequests : public ServerHolder, public ServicesGame {
protected:
    void SetUp() override {
        ServicesGame::SetUp();
        // The handle is static and may still refer to a runner from the previous test's world.
        // Cleared, it lets the first request make a new one.
        game::PelWebRequests::instance.Reset();
    }
    // Real time passes for the transfer while frames run.
    template <class Done> void StepUntil(Done&& done, float seconds = 5.f) {
        // Each round sleeps 5 ms, so seconds * 200 rounds cover the limit: 5 seconds are 1000
        // rounds. Running out of rounds reports nothing, so the caller has to check the condition
        // afterwards.
        for (int i = 0; i < int(seconds * 200.f) && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Step(1);
        }
    }
};

// ---- the utility ----

TEST_F(WebRequests, EachDownloadCallsItsSuccessOrItsErrorOnceFromAPersistentRunner) {
    server.Route("/text", {200, "some text"});
    server.Route("/picture.png", {200, testsupport::TinyPng(), "image/png"});
    // The length is passed because the data begins with a zero byte, where a plain C string would
    // end. The two leading bytes and "video" make the 7 that is expected back.
    server.Route("/clip", {200, std::string("\x00\x01video", 7), "video/mp4"});
    LoadStart();
    std::vector<std::string> heard;
    auto error = [&](const std::string& e) { heard.push_back("error " + e); };
    EXPECT_TRUE(game::PelWebRequests::Get(server.Url("/text"), error, [&](const std::string& t) { heard.push_back("text " + t); }));
    ASSERT_TRUE(game::PelWebRequests::instance);
    EXPECT_TRUE(world.Find("PelWebRequests"));
    game::PelWebRequests::GetTexture(server.Url("/picture.png"), error, [&](std::shared_ptr<const eng::WebImage> p) {
        heard.push_back("picture " + std::to_string(p->width) + "x" + std::to_string(p->height));
    });
    game::PelWebRequests::GetVideo(server.Url("/clip"), error, [&](const std::string& bytes) {
        heard.push_back("video " + std::to_string(bytes.size()));
    });
    // Two different failures: /missing has no route and answers 404, while the /text request after
    // it succeeds as a transfer but does not hold a picture. Both must end in the error callback.
    game::PelWebRequests::Get(server.Url("/missing"), error, [&](const std::string&) { heard.push_back("wrong"); });
    game::PelWebRequests::GetTexture(server.Url("/text"), error, [&](auto) { heard.push_back("wrong"); });
    // No callback may run inside the call that starts a request. All five are still in flight
    // until frames are stepped.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(game::PelWebRequests::instance->InFlight(), 5u);
    StepUntil([&] { return heard.size() >= 5; });
    // The transfers can finish in any order, so the lines are sorted. "error HTTP 404" comes
    // before "error not a picture" because a capital H sorts before a small n.
    std::sort(heard.begin(), heard.end());
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[0], "error HTTP 404");
    EXPECT_EQ(heard[1].rfind("error not a picture", 0), 0u) << heard[1];
    EXPECT_EQ(heard[2], "picture 2x2");
    EXPECT_EQ(heard[3], "text some text");
    EXPECT_EQ(heard[4], "video 7");
    EXPECT_EQ(game::PelWebRequests::instance->InFlight(), 0u);

    // The runner survives a scene load, and is made only once.
    auto runner = game::PelWebRequests::instance;
    // Steps past the loader's change of scene at four seconds, which unloads Start while the
    // runner has to stay.
    StepSeconds(4.2f);
    ASSERT_EQ(world.ActiveScene().Name(), "Menu");
    EXPECT_EQ(game::PelWebRequests::instance, runner);
}

TEST_F(WebRequests, ARunnerThatGoesTakesItsTransfersWithIt) {
    server.Route("/slow", LocalHttpServer::Reply::Slow(0.5f, "late"));
    LoadStart();
    bool called = false;
    game::PelWebRequests::Get(server.Url("/slow"), [&](const std::string&) { called = true; },
                              [&](const std::string&) { called = true; });
    // Destroyed while the half-second reply is still out. Both callbacks set the same flag, so
    // either of them running after this fails the test.
    world.Destroy(game::PelWebRequests::instance->Object());
    Step(1);
    EXPECT_FALSE(game::PelWebRequests::instance);
    EXPECT_EQ(world.GetModule<eng::WebClient>().Pending(), 0u);
    StepSeconds(1.f);
    EXPECT_FALSE(called);
}

TEST_F(WebRequests, TheBlockingPageReadGivesThePageOrNothing) {
    server.Route("/page", {200, "<html>page</html>"});
    LoadStart();
    std::string page, missing;
    // The read blocks its caller, so it runs on a thread of its own and has to finish without any
    // frame being stepped. The strings are read after the join, when the worker no longer writes
    // to them.
    std::thread worker([&] {
        page = game::PelWebRequests::GetHtmlFromUrl(server.Url("/page"));
        missing = game::PelWebRequests::GetHtmlFromUrl(server.Url("/nothing"));
    });
    worker.join();
    EXPECT_EQ(page, "<html>page</html>");
    EXPECT_EQ(missing, "");
}

// ---- the page check ----

TEST_F(WebRequests, ThePageCheckAsksNothingWithoutAPage) {
    LoadStart();
    auto banner = world.CreateObject("Banner")->AddComponent<game::ShowBanner>();
    Step(1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(banner->IsConnected());
    Step(5);
    // The web client module does not exist until something needs it, so a null here shows that no
    // request was even started.
    EXPECT_EQ(world.FindModule<eng::WebClient>(), nullptr) << "a request was made without a page";
    EXPECT_FALSE(game::PelWebRequests::instance);
}

struct PageCase : testsupport::NamedCase {
    LocalHttpServer::Reply reply;   // served at /ping
    bool refused;                   // ask a port nobody listens on instead
    // The expected answer once the reply is in. Among the cases, a page that arrives with text
    // counts as connected, while an empty page, a 404 and a refused connection do not.
    bool connected;
};

class PageCheck : public WebRequests, public testing::WithParamInterface<PageCase> {};

TEST_P(PageCheck, AnswersFromTheLastAnswerAndNeverWaitsForIt) {
    const PageCase& c = GetParam();
    server.Route("/ping", c.reply);
    LoadStart();
    auto banner = world.CreateObject("Banner")->AddComponent<game::ShowBanner>();
    banner->connectionPage = c.refused ? LocalHttpServer::RefusingUrl("/ping") : server.Url("/ping");
    Step(1);
    eng::LogCapture quiet;
    // The first call sends the request and answers false at once. The second must find it under
    // way and not send another, which is why one transfer is pending.
    EXPECT_FALSE(banner->IsConnected());   // asked; nothing has come back yet
    EXPECT_FALSE(banner->IsConnected());   // still the same ask
    auto& client = world.GetModule<eng::WebClient>();
    EXPECT_EQ(client.Pending(), 1u);
    StepUntil([&] { return client.Pending() == 0; });
    EXPECT_EQ(banner->IsConnected(), c.connected);
    // Three calls have led to one request by now. The refused case asks another port, so this
    // server counts 0.
    EXPECT_EQ(server.Requests("/ping"), c.refused ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageCheck,
                         testing::Values(PageCase{"PageWithText", {200, "pong"}, false, true},
                                         PageCase{"EmptyPage", {200, ""}, false, false},
                                         PageCase{"MissingPage", {404, "gone"}, false, false},
                                         PageCase{"RefusedConnection", {}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the cross-promotion button ----

class Promotion : public WebRequests {
protected:
    // The button is looked up by its full path below the bridge object, so renaming any object on
    // the way breaks these tests.
    static constexpr const char* kButton = "TolvoBridge/Promotion/PromotionCanvas/PromotionButton";
    game::PromotionManager& Promo() { return *Facade().Crosspromotion(); }
    void Click(const char* path) {
        // The click is only queued here; the frame that follows handles it.
        world.GetModule<eng::Input>().QueueNamedClick(path);
        Step(1);
    }
};

TEST_F(Promotion, WithItsPictureTheButtonSitsInItsCornerAndAClickOpensTheLink) {
    server.Route("/promo.png", {200, testsupport::TinyPng(), "image/png"});
    LoadStart();
    world.GetModule<eng::UiModule>().SetScreenSize({1280.f, 720.f});
    Promo().size = {120.f, 80.f};
    // Asked to show before there is a picture, the button has to wait. It appears once the picture
    // is in, without a second call to ShowPromotion.
    Facade().ShowPromotion();
    Step(2);
    EXPECT_FALSE(Promo().Button()) << "a button without a picture";

    Promo().SetData("market://promoted-game", server.Url("/promo.png"));
    StepUntil([&] { return Promo().TextureLoaded != nullptr; });
    ASSERT_TRUE(Promo().TextureLoaded);
    Step(1);
    ASSERT_TRUE(world.Find(kButton)) << "no button drawn";
    auto image = Promo().Button()->GetComponent<eng::Image>();
    EXPECT_TRUE(image->IsDrawn());
    // The 2x2 picture averages to (0.5, 0.5, 0.5, 0.875).
    EXPECT_NEAR(image->color.r, 0.5f, 0.01f);
    EXPECT_NEAR(image->color.a, 0.875f, 0.01f);

    struct Corner { int id; eng::vec2 min; };
    // On a 1280x720 screen a 120x80 button at the far edges starts at 1280 - 120 = 1160 in x and
    // 720 - 80 = 640 in y, and at 0 on the near edges.
    for (Corner c : {Corner{0, {0.f, 640.f}}, Corner{1, {0.f, 0.f}}, Corner{2, {1160.f, 640.f}}, Corner{3, {1160.f, 0.f}}}) {
        Facade().SetCrosspromotionPosition(c.id);
        Step(1);
        auto corners = Promo().Button()->GetComponent<eng::RectTransform>()->WorldCorners();
        EXPECT_NEAR(corners[0].x, c.min.x, 0.5f) << "corner " << c.id;
        EXPECT_NEAR(corners[0].y, c.min.y, 0.5f) << "corner " << c.id;
        // Corners 0 and 2 lie opposite each other, so their differences are the width and the
        // height.
        EXPECT_NEAR(corners[2].x - corners[0].x, 120.f, 0.5f);
        EXPECT_NEAR(corners[2].y - corners[0].y, 80.f, 0.5f);
    }

    Click(kButton);
    EXPECT_EQ(eng::Application::OpenedUrls(), std::vector<std::string>{"market://promoted-game"});
    EXPECT_EQ(EventCount("click_cross_promotion"), 1);

    Facade().HidePromotion();
    Step(1);
    EXPECT_FALSE(world.Find(kButton));
    eng::LogCapture quiet;
    // A click on the path of the hidden button must leave the event count at 1.
    Click(kButton);
    EXPECT_EQ(EventCount("click_cross_promotion"), 1);
    // Showing it again needs no new SetData: link and picture are kept while it is hidden.
    Facade().ShowPromotion();
    Step(1);
    EXPECT_TRUE(world.Find(kButton));
}

TEST_F(Promotion, WithoutBothLinksOrWithABadPictureNothingShows) {
    // Status and content type are those of a good picture, so the fault can show only when the
    // bytes are decoded.
    server.Route("/broken.png", {200, "not a picture", "image/png"});
    LoadStart();
    Facade().ShowPromotion();
    // Each of these two calls lacks one of the links, and neither may start a download.
    Promo().SetData("market://promoted-game", "");
    Promo().SetData("", server.Url("/broken.png"));
    Step(5);
    EXPECT_EQ(server.TotalRequests(), 0);
    EXPECT_EQ(world.FindModule<eng::WebClient>(), nullptr);

    eng::LogCapture log;
    Promo().SetData("market://promoted-game", server.Url("/broken.png"));
    // Waits for the log line, because a picture that fails leaves no texture to wait for.
    StepUntil([&] { return log.Contains("Cross promotion: no picture"); });
    EXPECT_TRUE(log.Contains("Cross promotion: no picture: not a picture"));
    Step(2);
    EXPECT_FALSE(Promo().TextureLoaded);
    EXPECT_FALSE(world.Find(kButton));
}

// ---- play never reaches the network ----

TEST_F(WebRequests, TheStartSceneAndTheMenuNeverMakeARequest) {
    LoadStart();
    // Six seconds cover the loader's four and leave about two in the menu.
    StepSeconds(6.f);
    ASSERT_EQ(world.ActiveScene().Name(), "Menu");
    EXPECT_EQ(world.FindModule<eng::WebClient>(), nullptr);
    EXPECT_FALSE(game::PelWebRequests::instance);
}

TEST(ContentAddresses, NoSceneTemplateOrSettingHoldsAWebAddress) {
    namespace fs = std::filesystem;
    int files = 0;
    for (auto& entry : fs::recursive_directory_iterator(WHEELHERO_CONTENT_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        EXPECT_EQ(s.find("http://"), std::string::npos) << entry.path();
        EXPECT_EQ(s.find("https://"), std::string::npos) << entry.path();
    }
    // Without this, a folder holding no JSON files would pass.
    EXPECT_GT(files, 0);
}

} // namespace
} // namespace servicestest
