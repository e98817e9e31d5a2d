#pragma once
// The plain records of a web request: what to ask for, what came back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class WebRequestKind { Text, Image, Data };

enum class WebResult {
    Success,
    InvalidUrl,        // empty, malformed, or not http/https
    ConnectionError,   // no route, refused, name not found, TLS failure, connection dropped
    Timeout,
    ProtocolError,     // the server answered with an HTTP error status (4xx, 5xx)
    TooLarge,          // the body passed the size limit
    DecodeError,       // an image request whose body is not a picture we can read
};
[[nodiscard]] const char* WebResultName(WebResult result);

struct WebRequestOptions {
    float timeoutSeconds = 10.f;          // s for the whole transfer
    float connectTimeoutSeconds = 5.f;    // s until the connection stands
    size_t maxBytes = 16u << 20;          // bytes of body kept; more fails with TooLarge
};

// A decoded picture: 8-bit RGBA rows, top row first.
struct WebImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

struct WebResponse {
    WebResult result = WebResult::ConnectionError;
    long statusCode = 0;                       // HTTP status; 0 when no answer arrived
    std::string body;                          // as received (also kept for an HTTP error page)
    std::string error;                         // why it failed, for the log; empty on success
    std::shared_ptr<const WebImage> image;     // image requests that succeeded
    [[nodiscard]] bool Ok() const { return result == WebResult::Success; }
};

using WebRequestId = uint64_t;   // 0 is never a request

} // namespace eng
