#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Module.h"
#include "engine/platform/WebTypes.h"

namespace eng {

// HTTP and HTTPS requests for text, pictures and raw data. Transfers run on a worker thread of this
// module; each answer reaches its callback on the main thread through the world's queue, in a later
// frame and never inside the call that asked, so no frame ever waits for the network. Redirects are
// followed (up to 5) and, like the first address, must be http or https.
class WebClient final : public Module {
public:
    using Callback = std::function<void(const WebResponse&)>;

    explicit WebClient(World& world);
    ~WebClient() override;   // aborts what is still running; those callbacks never run

    // Image requests decode PNG and JPEG on the worker; the picture comes in WebResponse::image.
    WebRequestId Get(std::string url, WebRequestKind kind, Callback onDone, WebRequestOptions options = {});
    void Cancel(WebRequestId id);              // its callback never runs; unknown ids are ignored
    [[nodiscard]] size_t Pending() const { return callbacks_.size(); }   // callbacks still to run

    // The same request on the caller's thread, which it blocks until the answer or the timeout: for
    // worker threads and tools. Frame hooks use Get.
    [[nodiscard]] static WebResponse GetBlocking(const std::string& url, WebRequestKind kind,
                                                 WebRequestOptions options = {});

private:
    class Worker;   // the transfer thread and its library handles, all in the .cpp
    void Deliver(WebRequestId id, const WebResponse& response);

    std::map<WebRequestId, Callback> callbacks_;   // main thread only
    WebRequestId nextId_ = 1;
    std::unique_ptr<Worker> worker_;               // started by the first request
};

} // namespace eng
