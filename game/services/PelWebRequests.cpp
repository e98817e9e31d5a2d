/*
 * Starts web requests on behalf of static callers and routes each answer to a success or an error
 * callback. Get, GetTexture and GetVideo differ in request kind, options and the part of the
 * response they pass on; all go through Start. Runner supplies the persistent component that
 * tracks open request ids, and its destruction cancels them. GetHtmlFromUrl stands apart: it
 * blocks and uses no runner.
 */
#include "game/services/PelWebRequests.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebClient.h"

namespace game {

eng::Ref<PelWebRequests> PelWebRequests::instance;

namespace {
eng::WebRequestOptions VideoOptions() {
    eng::WebRequestOptions o;
    o.timeoutSeconds = 60.f;
    // 64 shifted left by 20 is 67,108,864 bytes, or 64 MiB.
    o.maxBytes = 64u << 20;
    return o;
}
} // namespace

// Returns the existing runner or creates one on demand; null means no game is playing, and Start
// then refuses the request.
PelWebRequests* PelWebRequests::Runner() {
    if (PelWebRequests* runner = instance.Get()) return runner;
    if (!eng::Application::IsPlaying()) return nullptr;
    eng::World& world = *eng::World::Current();
    eng::ObjectRef object = world.CreateObject("PelWebRequests");
    world.DontDestroyOnLoad(object);
    instance = object->AddComponent<PelWebRequests>();
    return instance.Get();
}

// True means the request was handed to the client, not that it succeeded. On false neither
// callback is called.
bool PelWebRequests::Start(const std::string& url, eng::WebRequestKind kind, const eng::WebRequestOptions& options,
                           ErrorCallback onError, std::function<void(const eng::WebResponse&)> onSuccess) {
    PelWebRequests* runner = Runner();
    if (!runner) {
        eng::Log::Error("Web request: no game is running; nothing requested");
        return false;
    }
    auto self = runner->Self<PelWebRequests>();
    // The callback is built before Get returns the id, so both share this cell, which is filled in
    // afterwards.
    auto id = std::make_shared<eng::WebRequestId>(0);
    *id = runner->world().GetModule<eng::WebClient>().Get(
        url, kind,
        [self, id, onError = std::move(onError), onSuccess = std::move(onSuccess)](const eng::WebResponse& response) {
            PelWebRequests* r = self.Get();
            // With the runner destroyed, neither callback is called, so callers must not rely on
            // getting an answer.
            if (!r) return;
            // Removed before the caller's code runs, so a finished request is no longer in the set
            // to be cancelled.
            r->requests.erase(*id);
            if (response.Ok()) {
                if (onSuccess) onSuccess(response);
            } else if (onError) {
                onError(response.error);
            }
        },
        options);
    runner->requests.insert(*id);
    return true;
}

bool PelWebRequests::Get(const std::string& url, ErrorCallback onError, TextCallback onSuccess) {
    return Start(url, eng::WebRequestKind::Text, {}, std::move(onError),
                 [onSuccess = std::move(onSuccess)](const eng::WebResponse& r) {
                     if (onSuccess) onSuccess(r.body);
                 });
}

bool PelWebRequests::GetTexture(const std::string& url, ErrorCallback onError, TextureCallback onSuccess) {
    return Start(url, eng::WebRequestKind::Image, {}, std::move(onError),
                 [onSuccess = std::move(onSuccess)](const eng::WebResponse& r) {
                     if (onSuccess) onSuccess(r.image);
                 });
}

bool PelWebRequests::GetVideo(const std::string& url, ErrorCallback onError, TextCallback onSuccess) {
    return Start(url, eng::WebRequestKind::Data, VideoOptions(), std::move(onError),
                 [onSuccess = std::move(onSuccess)](const eng::WebResponse& r) {
                     if (onSuccess) onSuccess(r.body);
                 });
}

// Holds up the calling thread until the answer or failure. A failure gives an empty string, which
// the caller cannot tell from an empty page.
std::string PelWebRequests::GetHtmlFromUrl(const std::string& url) {
    eng::WebResponse response = eng::WebClient::GetBlocking(url, eng::WebRequestKind::Text);
    if (!response.Ok()) {
        eng::Log::Warning("Web request failed: ", response.error);
        return {};
    }
    return response.body;
}

void PelWebRequests::OnDestroy() {
    // The client module may already be gone when the world shuts down, hence a lookup that can
    // return null.
    if (auto* client = world().FindModule<eng::WebClient>())
        for (eng::WebRequestId id : requests) client->Cancel(id);
    requests.clear();
    if (instance.Get() == this) instance.Reset();
}

void PelWebRequests::Register(eng::TypeRegistry& registry) {
    registry.Add<PelWebRequests>("PelWebRequests");
}

} // namespace game
