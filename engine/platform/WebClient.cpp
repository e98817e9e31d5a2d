/*
 * Fetches HTTP and HTTPS content with libcurl and decodes pictures with stb_image. Get stores the
 * callback under a new id and queues a job; the worker thread runs jobs on one curl multi handle,
 * turns each finished transfer into a WebResponse and posts it to the world's queue, from where
 * Deliver runs the callback. GetBlocking shares the handle setup and result mapping but transfers
 * on the caller's thread. The worker's mutex covers only what crosses threads: incoming jobs,
 * cancelled ids and the stop flag.
 */
#include "engine/platform/WebClient.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/core/World.h"

namespace eng {

const char* WebResultName(WebResult result) {
    switch (result) {
        case WebResult::Success: return "Success";
        case WebResult::InvalidUrl: return "InvalidUrl";
        case WebResult::ConnectionError: return "ConnectionError";
        case WebResult::Timeout: return "Timeout";
        case WebResult::ProtocolError: return "ProtocolError";
        case WebResult::TooLarge: return "TooLarge";
        case WebResult::DecodeError: return "DecodeError";
    }
    return "Unknown";
}

namespace {

constexpr long kMaxRedirects = 5;
constexpr long long kMaxImagePixels = 4096ll * 4096ll;   // a small file may still claim a huge picture

void GlobalInit() {
    static std::once_flag once;
    // The worker and GetBlocking can both arrive here first, on different threads; call_once runs
    // the setup once and makes the others wait until it is complete.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebResponse Failure(WebResult result, std::string error) {
    WebResponse r;
    r.result = result;
    r.error = std::move(error);
    return r;
}

// One transfer: its options and what has arrived so far. Its address is handed to the library, so it
// stays put until the handle is gone.
struct Transfer {
    WebRequestId id = 0;
    WebRequestKind kind = WebRequestKind::Text;
    WebRequestOptions options;
    std::string body;
    bool tooLarge = false;
    // Filled by curl when it has details of a failure; starts zeroed, so an empty text means there
    // are none.
    char errorText[CURL_ERROR_SIZE] = {};
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // Counts bytes after curl has unpacked them: with a limit of 1000 and 900 stored, a chunk of
    // 100 fits and one of 101 aborts.
    if (t->body.size() + bytes > t->options.maxBytes) {
        t->tooLarge = true;
        return 0;   // anything short of the full count aborts the transfer
    }
    t->body.append(data, bytes);
    return bytes;
}

// Never gives 0, which curl would take as no limit for the transfer and as its own default for
// connecting. A setting of 0 or less becomes 1 ms, and 2.5 s becomes 2500.
long Milliseconds(float seconds) { return long(std::max(0.001f, seconds) * 1000.f); }

// Returns null if curl cannot create a handle; otherwise the caller must clean it up. Curl copies
// the URL text, so url may go away after this call, but t may not.
CURL* NewHandle(const std::string& url, Transfer& t) {
    CURL* h = curl_easy_init();
    if (!h) return nullptr;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have a protocol list of their own, so the limit on the first address does not
    // cover them.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);   // no alarm signals in a threaded program
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, Milliseconds(t.options.timeoutSeconds));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(t.options.connectTimeoutSeconds));
    // Refuses early when the server announces too large a size; unannounced sizes and bodies that
    // grow when unpacked are left to Receive.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.options.maxBytes));
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");   // whatever the library can unpack
    curl_easy_setopt(h, CURLOPT_USERAGENT, "wheelhero");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, t.errorText);
    return h;
}

// Reads the dimensions from the header first, so an oversized picture is refused before memory for
// its pixels is allocated. On failure it returns null and sets error.
std::shared_ptr<const WebImage> Decode(const std::string& bytes, std::string& error) {
    // The decoder takes the length as an int, hence the upper bound.
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) {
        error = "no picture in the answer";
        return nullptr;
    }
    auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = int(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = std::string("not a picture we can read (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    // Multiplied in 64 bits, so two large sides cannot overflow. The limit is on area: 8192x2048
    // equals 4096x4096 and passes.
    if (w <= 0 || h <= 0 || (long long)w * h > kMaxImagePixels) {
        error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " px is too large";
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds, which fixes the size copied below: a 2x3
    // picture takes 24 bytes.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("picture could not be read (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto image = std::make_shared<WebImage>();
    image->width = w;
    image->height = h;
    image->rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return image;
}

// Turns a finished transfer into a response. The handle must still be alive for its status code,
// and the body is moved out of t, so call this once per transfer.
WebResponse Finish(Transfer& t, CURLcode code, CURL* h) {
    WebResponse r;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &r.statusCode);
    auto message = [&] { return t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code)); };
    if (code != CURLE_OK) {
        // Tested first because an abort by Receive reaches here as a write error, which would
        // otherwise end as ConnectionError.
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.result = WebResult::TooLarge;
            r.error = "answer larger than " + std::to_string(t.options.maxBytes) + " bytes";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            r.result = WebResult::Timeout;
            r.error = message();
        } else if (code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL) {
            r.result = WebResult::InvalidUrl;
            r.error = message();
        } else {
            r.result = WebResult::ConnectionError;
            r.error = message();
        }
        return r;
    }
    r.body = std::move(t.body);
    // The body has already been moved into the response, so the caller can still read what the
    // server sent with the error.
    if (r.statusCode >= 400) {
        r.result = WebResult::ProtocolError;
        r.error = "HTTP " + std::to_string(r.statusCode);
        return r;
    }
    if (t.kind == WebRequestKind::Image) {
        std::string error;
        r.image = Decode(r.body, error);
        if (!r.image) {
            r.result = WebResult::DecodeError;
            r.error = std::move(error);
            return r;
        }
    }
    r.result = WebResult::Success;
    return r;
}

} // namespace

// ---------------- the worker ----------------

class WebClient::Worker {
public:
    explicit Worker(World& world, WebClient& owner) : world_(world), owner_(owner) {
        GlobalInit();
        multi_ = curl_multi_init();
        // Started last, since Loop reads multi_ without taking the lock.
        thread_ = std::thread([this] { Loop(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        if (multi_) curl_multi_wakeup(multi_);
        // Loop uses multi_ until it returns, so the join has to come before the cleanup.
        thread_.join();
        if (multi_) curl_multi_cleanup(multi_);
    }

    void Start(WebRequestId id, std::string url, WebRequestKind kind, WebRequestOptions options) {
        if (!multi_) {
            // Posted like any other answer, so the callback does not run inside Get.
            Post(id, Failure(WebResult::ConnectionError, "the web client could not start"));
            return;
        }
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back({id, std::move(url), kind, options});
        }
        // This call is allowed from other threads; it ends the worker's poll, so the job need not
        // wait out the timeout.
        curl_multi_wakeup(multi_);
    }
    void Cancel(WebRequestId id) {
        {
            std::lock_guard lock(mutex_);
            cancelled_.push_back(id);
        }
        if (multi_) curl_multi_wakeup(multi_);
    }

private:
    struct Job {
        WebRequestId id;
        std::string url;
        WebRequestKind kind;
        WebRequestOptions options;
    };

    void Post(WebRequestId id, WebResponse response) {
        // Answers are shared, not copied: a body may be megabytes.
        auto shared = std::make_shared<const WebResponse>(std::move(response));
        WebClient* owner = &owner_;   // the module outlives this thread, and the queue runs while it lives
        world_.Post([owner, id, shared] { owner->Deliver(id, *shared); });
    }

    // Order matters: the handle leaves the multi handle, then is freed, and only then is its
    // Transfer destroyed, because curl holds pointers into it. Taking h by value lets callers pass
    // the map's own key.
    void Drop(CURL* h) {
        curl_multi_remove_handle(multi_, h);
        curl_easy_cleanup(h);
        active_.erase(h);
    }

    // Each round collects new work, starts it, applies cancellations, advances the transfers,
    // reports those that ended and then sleeps until something happens.
    void Loop() {
        if (!multi_) return;
        while (true) {
            std::vector<Job> jobs;
            std::vector<WebRequestId> cancels;
            {
                std::lock_guard lock(mutex_);
                if (stop_) break;
                // Swapping empties the shared lists at once, so the lock is not held during curl
                // calls.
                jobs.swap(incoming_);
                cancels.swap(cancelled_);
            }
            for (auto& job : jobs) {
                auto t = std::make_unique<Transfer>();
                t->id = job.id;
                t->kind = job.kind;
                t->options = job.options;
                CURL* h = NewHandle(job.url, *t);
                if (!h) {
                    Post(job.id, Failure(WebResult::ConnectionError, "could not start a transfer"));
                    continue;
                }
                curl_multi_add_handle(multi_, h);
                active_[h] = std::move(t);
            }
            // Handled after the new jobs, so a request queued and cancelled within one round is
            // already in active_ and gets dropped. Ids that have finished are not found and are
            // skipped.
            for (WebRequestId id : cancels) {
                auto it = std::find_if(active_.begin(), active_.end(), [id](auto& a) { return a.second->id == id; });
                if (it != active_.end()) Drop(it->first);
            }
            int running = 0;
            // Does not wait for the network; it moves each transfer as far as it can go now.
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
                if (m->msg != CURLMSG_DONE) continue;
                CURL* h = m->easy_handle;
                auto it = active_.find(h);
                if (it == active_.end()) continue;
                // The id and result are taken before Drop, which destroys the Transfer and makes
                // the message m invalid.
                WebRequestId id = it->second->id;
                WebResponse response = Finish(*it->second, m->data.result, h);
                Drop(h);
                Post(id, std::move(response));
            }
            // Sleeps until a socket is ready, a wakeup arrives or 1000 ms pass, whichever is
            // first.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        while (!active_.empty()) Drop(active_.begin()->first);
    }

    World& world_;
    WebClient& owner_;
    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    bool stop_ = false;
    std::vector<Job> incoming_;
    std::vector<WebRequestId> cancelled_;
    std::map<CURL*, std::unique_ptr<Transfer>> active_;   // worker thread only
    std::thread thread_;
};

// ---------------- the module ----------------

WebClient::WebClient(World& world) : Module(world) {}

// Joins the worker while the module's other members still exist. Defined here because destroying
// the pointer needs the complete Worker type.
WebClient::~WebClient() { worker_.reset(); }

WebRequestId WebClient::Get(std::string url, WebRequestKind kind, Callback onDone, WebRequestOptions options) {
    WebRequestId id = nextId_++;
    callbacks_[id] = std::move(onDone);
    if (url.empty()) {
        auto failure = std::make_shared<const WebResponse>(Failure(WebResult::InvalidUrl, "no address given"));
        // Goes through the queue, so the caller holds the id before its callback runs.
        world_.Post([this, id, failure] { Deliver(id, *failure); });
        return id;
    }
    if (!worker_) worker_ = std::make_unique<Worker>(world_, *this);
    worker_->Start(id, std::move(url), kind, options);
    return id;
}

void WebClient::Cancel(WebRequestId id) {
    // Erasing the callback is what keeps it from running; telling the worker only saves the rest
    // of the transfer. An unknown or already delivered id erases nothing, and the worker is not
    // told.
    if (callbacks_.erase(id) && worker_) worker_->Cancel(id);
}

void WebClient::Deliver(WebRequestId id, const WebResponse& response) {
    auto it = callbacks_.find(id);
    if (it == callbacks_.end()) return;   // cancelled meanwhile
    // Taken out of the map before the call, so a callback may itself use Get or Cancel, and
    // Pending no longer counts it.
    Callback callback = std::move(it->second);
    callbacks_.erase(it);
    if (callback) callback(response);
}

WebResponse WebClient::GetBlocking(const std::string& url, WebRequestKind kind, WebRequestOptions options) {
    if (url.empty()) return Failure(WebResult::InvalidUrl, "no address given");
    GlobalInit();
    Transfer t;
    t.kind = kind;
    t.options = options;
    CURL* h = NewHandle(url, t);
    if (!h) return Failure(WebResult::ConnectionError, "could not start a transfer");
    CURLcode code = curl_easy_perform(h);
    // Finish reads the status code from the handle, so the cleanup follows it.
    WebResponse response = Finish(t, code, h);
    curl_easy_cleanup(h);
    return response;
}

} // namespace eng
