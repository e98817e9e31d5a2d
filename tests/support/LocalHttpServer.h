/*
 * Lets a test answer web requests from inside its own process. The constructor binds a port and
 * starts the accepting thread, which polls the listener and gives each connection a thread of its
 * own. That thread reads the request head, counts the path, copies the matching reply and writes
 * it out. Routes and hit counts are shared between the test and the connection threads under one
 * mutex, and an atomic flag tells the loops to finish. A route has to be set before the request
 * that needs it arrives.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the web requests: fixed answers by path, optional
// delays and redirects, one thread per connection, every connection closed after its answer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        std::string location;       // sent as Location (redirects)
        float delaySeconds = 0.f;   // s before the answer starts

        Reply() = default;
        Reply(int status_, std::string body_, std::string contentType_ = "text/plain")
            : status(status_), body(std::move(body_)), contentType(std::move(contentType_)) {}
        static Reply Slow(float seconds, std::string body) {
            Reply r(200, std::move(body));
            r.delaySeconds = seconds;
            return r;
        }
        // The body stays empty and only a non-empty location makes Serve write the Location
        // header.
        static Reply Redirect(std::string to) {
            Reply r(302, "");
            r.location = std::move(to);
            return r;
        }
    };

    LocalHttpServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) throw std::runtime_error("test server: no socket");
        int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Port 0 lets the kernel pick a free port, so several servers can run side by side; the
        // number it picked is read back after bind.
        sockaddr_in address = Loopback(0);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 16) != 0)
            throw std::runtime_error("test server: cannot listen");
        port_ = PortOf(listener_);
        // Started in the body, when all members exist, because AcceptLoop and Serve use ones
        // declared after acceptor_.
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }
    // The order matters. The acceptor must have ended before connections_ is walked, since it
    // appends to that vector without a lock, and the listener is closed last because the acceptor
    // polls it.
    ~LocalHttpServer() {
        stop_ = true;
        acceptor_.join();
        for (auto& t : connections_) t.join();
        close(listener_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // May be called while the server runs and replaces an earlier reply for the path; a connection
    // that has already copied its reply still sends the old one.
    void Route(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(reply);
    }
    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Requests that reached the server for that path.
    [[nodiscard]] int Requests(const std::string& path) const {
        // Unrouted paths are counted too, and a slow reply counts before its delay begins.
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }
    [[nodiscard]] int TotalRequests() const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto& [path, count] : hits_) n += count;
        return n;
    }

    // An address on which nothing listens: the port of a socket that was bound and closed again.
    [[nodiscard]] static std::string RefusingUrl(const std::string& path) {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        int port = PortOf(s);
        close(s);
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

private:
    static sockaddr_in Loopback(int port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    static int PortOf(int s) {
        sockaddr_in a{};
        socklen_t length = sizeof a;
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
        return ntohs(a.sin_port);
    }
    static const char* Reason(int status) {
        switch (status) {
            case 200: return "OK";
            case 302: return "Found";
            case 404: return "Not Found";
            case 500: return "Internal Server Error";
            default: return "Status";
        }
    }

    void AcceptLoop() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms timeout bounds how long a quiet server takes to notice stop_.
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(listener_, nullptr, nullptr);
            if (c < 0) continue;
            // Serve owns the socket from here and closes it; the finished thread stays in the
            // vector until the destructor joins it.
            connections_.emplace_back([this, c] { Serve(c); });
        }
    }

    void Serve(int c) {
        std::string request;
        char buffer[2048];
        // Only the head matters, so reading ends at the blank line. The size limit and stop_ end
        // it for a client that never sends one.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && !stop_) {
            pollfd p{c, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            ssize_t n = recv(c, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, size_t(n));
        }
        // "GET /path HTTP/1.1"
        size_t start = request.find(' ');
        // For "GET /a HTTP/1.1" start is 3 and end is 6, so two characters from index 4 give "/a".
        // Without both spaces the path is empty and is counted under that key.
        size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        std::string path = end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
        Reply reply{404, "no such page"};
        {
            // The lock covers just the count and the copy, so a slow reply does not hold up other
            // connections or the test's own calls.
            std::lock_guard lock(mutex_);
            ++hits_[path];
            if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
        }
        // A delay of 0.25 becomes 250 ms, slept in 5 ms slices so that the destructor need not
        // wait for all of it.
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(reply.delaySeconds * 1000.f));
        while (std::chrono::steady_clock::now() < until && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n" +
                             "Content-Type: " + reply.contentType + "\r\n" +
                             "Content-Length: " + std::to_string(reply.body.size()) + "\r\n" +
                             (reply.location.empty() ? "" : "Location: " + reply.location + "\r\n") +
                             "Connection: close\r\n\r\n" + reply.body;
        size_t sent = 0;
        while (sent < answer.size() && !stop_) {
            // send may take only part of the answer, hence the loop. MSG_NOSIGNAL turns a client
            // that hung up into an error return; otherwise SIGPIPE could end the test process.
            ssize_t n = send(c, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += size_t(n);
        }
        close(c);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;   // acceptor thread only, joined after it
    mutable std::mutex mutex_;
    std::map<std::string, Reply> routes_;
    std::map<std::string, int> hits_;
};

// A 2x2 PNG: red, green / blue, white at half alpha (top row first).
inline std::string TinyPng() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
        0x24, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
        0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49, 0x49, 0x09, 0x78, 0x28, 0xa0, 0xdb, 0x77,
        0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is passed because the image contains zero bytes, at which a plain C string would
    // end.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

} // namespace testsupport
