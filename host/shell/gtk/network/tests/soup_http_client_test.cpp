// The libsoup client against a one-connection HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "soup_http_client.hpp"

namespace lexivo::network {
namespace {
using namespace std::chrono_literals;

constexpr const char* kFakeKey = "AIzaFAKE-KEY-0123456789-must-never-show";

// Takes one connection, reads one request and sends `reply`; an empty reply never answers.
class OneRequestServer {
public:
    explicit OneRequestServer(std::string reply) : reply_(std::move(reply))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("cannot listen");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~OneRequestServer()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The request as it arrived; call after the client returned.
    std::string received()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return received_;
    }

private:
    bool readable(int fd)
    {
        pollfd poll_fd{fd, POLLIN, 0};
        while (!stop_) {
            if (::poll(&poll_fd, 1, 50) > 0) return true;
        }
        return false;
    }
    void serve()
    {
        if (!readable(listener_)) return;
        const int client = ::accept(listener_, nullptr, nullptr);
        char buffer[4096];
        for (;;) {
            const auto head_end = received_.find("\r\n\r\n");
            const auto length_at = received_.find("Content-Length: ");
            if (head_end != std::string::npos && length_at != std::string::npos &&
                received_.size() >= head_end + 4 + std::stoul(received_.substr(length_at + 16)))
                break;
            if (!readable(client)) break;
            const auto got = ::read(client, buffer, sizeof buffer);
            if (got <= 0) break;
            received_.append(buffer, static_cast<std::size_t>(got));
        }
        if (!reply_.empty()) (void)!::write(client, reply_.data(), reply_.size());
        else while (readable(client) && ::read(client, buffer, sizeof buffer) > 0) {}
        ::close(client);
    }

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::string received_;
    std::thread thread_;
};

commands::HttpRequest request_to(const std::string& base)
{
    return {base + "/google/v1beta/models/gemini-2.0-flash:generateContent?key=" + kFakeKey,
            {{"Content-Type", "application/json"}, {"x-goog-test", "été"}},
            "{\"contents\":[{\"parts\":[{\"text\":\"Délai ?\"}]}]}"};
}

std::string failure_of(const SoupHttpClient& client, const commands::HttpRequest& request)
{
    try {
        client.post(request);
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return "no failure";
}

TEST(SoupHttpClient, PostsThePathHeadersAndBodyAsGivenWithoutAnOrigin)
{
    const std::string answer = "{\"error\":{\"message\":\"Quota dépassé\"}}";
    OneRequestServer server("HTTP/1.1 429 Too Many Requests\r\nContent-Type: application/json\r\nContent-Length: " +
                            std::to_string(answer.size()) + "\r\n\r\n" + answer);
    const SoupHttpClient client;
    const auto request = request_to(server.base());
    const auto response = client.post(request);
    EXPECT_EQ(response.status, 429);
    EXPECT_EQ(response.body, answer);
    const std::string received = server.received();
    EXPECT_EQ(received.rfind(std::string("POST /google/v1beta/models/gemini-2.0-flash:generateContent?key=") + kFakeKey +
                                 " HTTP/1.1\r\n", 0), 0u) << received;
    EXPECT_NE(received.find("\r\nContent-Type: application/json\r\n"), std::string::npos) << received;
    EXPECT_NE(received.find("\r\nx-goog-test: été\r\n"), std::string::npos) << received;
    EXPECT_EQ(received.find("Origin"), std::string::npos) << received;
    EXPECT_EQ(received.substr(received.find("\r\n\r\n") + 4), request.body);
}

TEST(SoupHttpClient, ARedirectIsAnsweredNotFollowed)
{
    // Followed, it would reach the closed port 1 and fail.
    OneRequestServer server("HTTP/1.1 303 See Other\r\nLocation: http://127.0.0.1:1/elsewhere\r\nContent-Length: 0\r\n\r\n");
    const SoupHttpClient client;
    EXPECT_EQ(client.post(request_to(server.base())).status, 303);
}

TEST(SoupHttpClient, FailuresTellTheKindOnlyAndClosingCancelsAtOnce)
{
    const SoupHttpClient client;
    EXPECT_EQ(failure_of(client, request_to("http://127.0.0.1:1")), "Cannot reach the service: connection refused");

    OneRequestServer silent("");
    const auto started = std::chrono::steady_clock::now();
    std::thread closing([&client] {
        std::this_thread::sleep_for(300ms);
        client.cancel_all();
    });
    const std::string message = failure_of(client, request_to(silent.base()));
    closing.join();
    EXPECT_EQ(message, "Cannot reach the service: the application is closing");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    // Once closing, nothing more goes out.
    EXPECT_EQ(failure_of(client, request_to("http://127.0.0.1:1")), "Cannot reach the service: the application is closing");
}

}  // namespace
}  // namespace lexivo::network
