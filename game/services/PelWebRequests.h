#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/WebTypes.h"

namespace eng {
class TypeRegistry;
}

namespace game {

// The web-request utility: text, picture and video downloads with an error and a success callback each.
// The transfers belong to a hidden persistent runner object made on first use; its callbacks run on the
// main thread in a later frame, and not at all once the runner is gone. Callers bind handles, not
// pointers, in their callbacks.
class PelWebRequests final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<PelWebRequests> instance;

    using ErrorCallback = std::function<void(const std::string& error)>;
    using TextCallback = std::function<void(const std::string& text)>;
    using TextureCallback = std::function<void(std::shared_ptr<const eng::WebImage> texture)>;

    // false (logged) when no game is running; otherwise exactly one of the callbacks runs later
    static bool Get(const std::string& url, ErrorCallback onError, TextCallback onSuccess);
    static bool GetTexture(const std::string& url, ErrorCallback onError, TextureCallback onSuccess);
    static bool GetVideo(const std::string& url, ErrorCallback onError, TextCallback onSuccess);   // the file's bytes

    // Waits for the page on the caller's thread; "" on any error. For worker threads: a frame that
    // called it would stand still until the answer or the timeout, so the game's own code uses Get.
    static std::string GetHtmlFromUrl(const std::string& url);

    [[nodiscard]] size_t InFlight() const { return requests.size(); }

private:
    static PelWebRequests* Runner();
    static bool Start(const std::string& url, eng::WebRequestKind kind, const eng::WebRequestOptions& options,
                      ErrorCallback onError, std::function<void(const eng::WebResponse&)> onSuccess);
    void OnDestroy() override;

    std::set<eng::WebRequestId> requests;
};

} // namespace game
