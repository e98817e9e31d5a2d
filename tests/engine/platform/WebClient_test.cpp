/*
 * Drives the web client against a local HTTP server and checks results, threading, cancellation,
 * shutdown and blocking calls. A normal request goes out with Get, and its callback runs from a
 * later world.Step, so Await keeps stepping frames until the answer is stored or a deadline
 * passes. Slow replies are timed against each other and against the limits, so the numbers in a
 * test depend on one another. GetBlocking needs no frames and returns its answer to the calling
 * thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/WebClient.h"
#include "support/LocalHttpServer.h"
#include "support/NamedCase.h"

namespace {

using testsupport::LocalHttpServer;
using Clock = std::chrono::steady_clock;

class WebClientTest : public testing::Test {
protected:
    LocalHttpServer server;   // outlives the world, whose worker may still be connected
    eng::World world;
    eng::WebClient& Client() { return world.GetModule<eng::WebClient>(); }

    // Steps frames in real time until the answer came or the deadline passed.
    std::optional<eng::WebResponse> Await(std::optional<eng::WebResponse>& slot, float seconds = 5.f) {
        auto deadline = Clock::now() + std::chrono::milliseconds(int(seconds * 1000.f));
        while (!slot && Clock::now() < deadline) {
            // The pause gives the transfer real time to progress; the 1/60 s passed to Step is
            // game time and is not tied to it.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            world.Step(1.f / 60.f);
        }
        return slot;
    }
    std::optional<eng::WebResponse> Fetch(const std::string& url, eng::WebRequestKind kind,
                                          eng::WebRequestOptions options = {}) {
        std::optional<eng::WebResponse> answer;
        // The response is copied into the local variable, so it remains usable after the callback
        // has returned.
        Client().Get(url, kind, [&](const eng::WebResponse& r) { answer = r; }, options);
        return Await(answer);
    }
};

// ---- results ----

using Kind = eng::WebRequestKind;
using Result = eng::WebResult;

// One request and the outcome it should have. The constructor takes what every case needs, and the
// rest keeps its defaults unless a chained call changes it.
struct ResultCase : testsupport::NamedCase {
    LocalHttpServer::Reply reply;        // served at /page
    Kind kind;
    Result result;
    long status;
    eng::WebRequestOptions options{};
    bool refusedPort = false;            // ask a port nobody listens on
    std::string url;                     // instead of /page when set

    ResultCase(const char* name_, LocalHttpServer::Reply reply_, Kind kind_, Result result_, long status_)
        : NamedCase{name_}, reply(std::move(reply_)), kind(kind_), result(result_), status(status_) {}
    // Like the two methods below, this returns a changed copy, so calls can be chained inside the
    // list of test values.
    ResultCase With(eng::WebRequestOptions o) const {
        ResultCase c = *this;
        c.options = o;
        return c;
    }
    ResultCase NobodyListening() const {
        ResultCase c = *this;
        c.refusedPort = true;
        return c;
    }
    ResultCase At(std::string address) const {
        ResultCase c = *this;
        c.url = std::move(address);
        return c;
    }
};

// Uses one limit for both connecting and the whole transfer, so a short timeout cannot be
// stretched by the connection phase. The default size limit is 16 << 20 bytes, or 16 MiB.
eng::WebRequestOptions Short(float timeout, size_t maxBytes = 16u << 20) {
    eng::WebRequestOptions o;
    o.timeoutSeconds = timeout;
    o.connectTimeoutSeconds = timeout;
    o.maxBytes = maxBytes;
    return o;
}

class WebResults : public WebClientTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(WebResults, EachOutcomeHasItsResult) {
    const ResultCase& c = GetParam();
    server.Route("/page", c.reply);
    // The refusing port comes first, then a case's own address; all other cases ask the local
    // server for /page.
    std::string url = c.refusedPort ? LocalHttpServer::RefusingUrl("/page") : c.url.empty() ? server.Url("/page") : c.url;
    eng::LogCapture quiet;
    auto answer = Fetch(url, c.kind, c.options);
    ASSERT_TRUE(answer) << "no answer in time";
    EXPECT_EQ(answer->result, c.result) << eng::WebResultName(answer->result) << ": " << answer->error;
    EXPECT_EQ(answer->statusCode, c.status);
    // Error text and success exclude each other: a success has no text, and each failure must
    // explain itself.
    EXPECT_EQ(answer->error.empty(), c.result == eng::WebResult::Success) << answer->error;
    // An image is present only when an image was asked for and decoded; text, data and failed
    // requests leave it null.
    EXPECT_EQ(answer->image != nullptr, c.result == eng::WebResult::Success && c.kind == eng::WebRequestKind::Image);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebResults,
    testing::Values(
        ResultCase("Text", {200, "hello"}, Kind::Text, Result::Success, 200),
        ResultCase("Data", {200, std::string("\0\1\2", 3)}, Kind::Data, Result::Success, 200),
        ResultCase("Picture", {200, testsupport::TinyPng(), "image/png"}, Kind::Image, Result::Success, 200),
        ResultCase("MissingPage", {404, "gone"}, Kind::Text, Result::ProtocolError, 404),
        ResultCase("ServerError", {500, "broken"}, Kind::Image, Result::ProtocolError, 500),
        ResultCase("RefusedConnection", {}, Kind::Text, Result::ConnectionError, 0).NobodyListening().With(Short(2.f)),
        ResultCase("SlowServer", LocalHttpServer::Reply::Slow(3.f, "late"), Kind::Text, Result::Timeout, 0).With(Short(0.3f)),
        ResultCase("TooLarge", {200, std::string(5000, 'x')}, Kind::Data, Result::TooLarge, 200).With(Short(5.f, 1000)),
        ResultCase("NotAPicture", {200, "<html>hi</html>", "text/html"}, Kind::Image, Result::DecodeError, 200),
        ResultCase("OtherScheme", {}, Kind::Text, Result::InvalidUrl, 0).At("file:///etc/passwd")),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebClientTest, AnEmptyAddressAnswersWithoutAnyRequest) {
    // Even a request that is refused up front must answer through its callback, otherwise Fetch
    // would run into its deadline.
    auto answer = Fetch("", eng::WebRequestKind::Text);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, eng::WebResult::InvalidUrl);
    EXPECT_EQ(server.TotalRequests(), 0);
}

TEST_F(WebClientTest, TextAndPictureComeBackWhole) {
    server.Route("/hello", {200, "hello there"});
    server.Route("/picture.png", {200, testsupport::TinyPng(), "image/png"});
    server.Route("/moved", LocalHttpServer::Reply::Redirect("/hello"));
    server.Route("/broken", {404, "<p>not here</p>", "text/html"});

    auto text = Fetch(server.Url("/moved"), eng::WebRequestKind::Text);
    ASSERT_TRUE(text && text->Ok());
    EXPECT_EQ(text->body, "hello there");   // the redirect was followed
    // The redirect leads to exactly one request for the target page.
    EXPECT_EQ(server.Requests("/hello"), 1);

    auto picture = Fetch(server.Url("/picture.png"), eng::WebRequestKind::Image);
    ASSERT_TRUE(picture && picture->Ok() && picture->image);
    ASSERT_EQ(picture->image->width, 2);
    ASSERT_EQ(picture->image->height, 2);
    // 2 x 2 pixels with four bytes each make 16 values; the last one is 128, so partial alpha has
    // to survive decoding.
    const std::vector<uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    EXPECT_EQ(picture->image->rgba, expected);

    auto missing = Fetch(server.Url("/broken"), eng::WebRequestKind::Text);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->error, "HTTP 404");
    EXPECT_EQ(missing->body, "<p>not here</p>");   // an error page is kept for the log
}

// ---- threads and frames ----

TEST_F(WebClientTest, AnswersArriveOnTheMainThreadInALaterFrameAndNeverStallOne) {
    server.Route("/slow", LocalHttpServer::Reply::Slow(0.5f, "done"));
    server.Route("/fast", {200, "quick"});
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    auto record = [&](const eng::WebResponse& r) {
        order.push_back(r.body);
        threads.push_back(std::this_thread::get_id());
    };
    Client().Get(server.Url("/slow"), eng::WebRequestKind::Text, record);
    Client().Get(server.Url("/fast"), eng::WebRequestKind::Text, record);
    EXPECT_TRUE(order.empty()) << "an answer came inside the call";
    // Both still count as pending because no frame has run to deliver them.
    EXPECT_EQ(Client().Pending(), 2u);

    auto longest = Clock::duration::zero();
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (order.size() < 2 && Clock::now() < deadline) {
        auto before = Clock::now();
        world.Step(1.f / 60.f);
        // Only the time spent in Step is measured, before the sleep, so the pause between frames
        // does not count as a stall.
        longest = std::max(longest, Clock::now() - before);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(order, (std::vector<std::string>{"quick", "done"}));   // transfers run side by side
    // The callbacks noted the thread they ran on, and each must be the one that called Step.
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_LT(std::chrono::duration<double>(longest).count(), 0.4) << "a frame waited for the network";   // the slow answer takes 0.5 s
    EXPECT_EQ(Client().Pending(), 0u);
}

TEST_F(WebClientTest, ACancelledRequestNeverCallsBack) {
    server.Route("/slow", LocalHttpServer::Reply::Slow(0.3f, "late"));
    // This reply takes 0.4 s and the cancelled one 0.3 s. Once it has arrived, the cancelled
    // answer would have been due already, so its absence means something.
    server.Route("/other", LocalHttpServer::Reply::Slow(0.4f, "other"));
    bool cancelledCalled = false;
    std::optional<eng::WebResponse> other;
    auto id = Client().Get(server.Url("/slow"), eng::WebRequestKind::Text, [&](const eng::WebResponse&) { cancelledCalled = true; });
    Client().Get(server.Url("/other"), eng::WebRequestKind::Text, [&](const eng::WebResponse& r) { other = r; });
    Client().Cancel(id);
    Client().Cancel(id);   // twice is harmless
    ASSERT_TRUE(Await(other));
    EXPECT_TRUE(other->Ok());
    EXPECT_FALSE(cancelledCalled);
    EXPECT_EQ(Client().Pending(), 0u);
}

TEST(WebClientLifetime, AWorldGoingAwayMidTransferCallsNobodyAndDoesNotWait) {
    LocalHttpServer server;
    server.Route("/slow", LocalHttpServer::Reply::Slow(3.f, "late"));
    bool called = false;
    // The clock covers the world's whole life including its destruction, and is read before the
    // server is destroyed.
    auto start = Clock::now();
    {
        eng::World world;
        world.GetModule<eng::WebClient>().Get(server.Url("/slow"), eng::WebRequestKind::Text,
                                              [&](const eng::WebResponse&) { called = true; });
        // Ten frames with 5 ms pauses give the transfer about 50 ms to get under way before the
        // world is destroyed at the end of the block.
        for (int i = 0; i < 10; ++i) {
            world.Step(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    EXPECT_FALSE(called);
    // The reply takes 3 s, so finishing within 1.5 s shows that the destructor did not wait for
    // it.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.5);
}

// ---- blocking requests ----

TEST_F(WebClientTest, ABlockingRequestAnswersOnTheCallersThreadWithinItsTimeout) {
    server.Route("/page", {200, "page text"});
    server.Route("/slow", LocalHttpServer::Reply::Slow(3.f, "late"));
    std::optional<eng::WebResponse> page, missing, slow;
    auto start = Clock::now();
    // The calls run on a separate thread while the test thread only waits, and no world is
    // stepped, so the answers cannot depend on frames.
    std::thread worker([&] {
        page = eng::WebClient::GetBlocking(server.Url("/page"), eng::WebRequestKind::Text);
        // No route was set up for this path, and the server's refusal must come back as a protocol
        // error.
        missing = eng::WebClient::GetBlocking(server.Url("/none"), eng::WebRequestKind::Text);
        slow = eng::WebClient::GetBlocking(server.Url("/slow"), eng::WebRequestKind::Text, Short(0.2f));
    });
    // Joining first makes the three results visible to this thread and guarantees that each has
    // been assigned before it is read.
    worker.join();
    EXPECT_TRUE(page->Ok()) << page->error;
    EXPECT_EQ(page->body, "page text");
    EXPECT_EQ(missing->result, eng::WebResult::ProtocolError);
    EXPECT_EQ(slow->result, eng::WebResult::Timeout);
    // The slow call must give up after its 0.2 s; waiting for the full 3 s reply would break this
    // bound.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.0);
}

} // namespace
