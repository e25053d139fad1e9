// The assistant's requests carried by the host and the service addresses they go to.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/ai_endpoints.hpp"
#include "commands/http_client.hpp"
#include "commands/registry.hpp"
#include "temp_data_home.hpp"

namespace lexivo::commands {
namespace {
using nlohmann::json;
using Ordered = nlohmann::ordered_json;
using namespace std::chrono_literals;

constexpr const char* kApp = "fr.lexivo.test";
constexpr const char* kFakeKey = "AIzaFAKE-KEY-0123456789-must-never-show";

class FakeHttp final : public HttpClient {
public:
    mutable std::vector<HttpRequest> sent;
    bool unreachable = false;
    bool hold = false;  // waits for cancel_all before failing

    HttpResponse post(const HttpRequest& request) const override {
        std::unique_lock lock(mutex_);
        sent.push_back(request);
        if (hold) released_.wait(lock, [this] { return cancelled_; });
        if (hold || unreachable) throw std::runtime_error("Cannot reach the service: connection refused");
        return {201, "{\"ok\":true,\"r\\u00e9ponse\":\"\xC3\xA9t\xC3\xA9\"}"};
    }
    void cancel_all() const override {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
        released_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable released_;
    mutable bool cancelled_ = false;
};

json request_args(const std::string& service, const std::string& path, json headers = {{"Content-Type", "application/json"}}) {
    return {{"service", service}, {"path", path}, {"headersJson", headers.dump()}, {"body", "{\"model\":\"m\"}"}};
}

class AiRelay : public ::testing::Test {
protected:
    lexivo::testing::TempDataHome home;
    FakeHttp http;
    Registry registry{kApp, {.http = &http}};

    std::filesystem::path endpoints_file() const { return home.data_dir(kApp) / kEndpointsFile; }
};

TEST_F(AiRelay, RequestsGoToTheConfiguredAddressPlusThePath) {
    struct Case {
        const char* service;
        const char* path;
        const char* url;
    };
    const std::string google_path = std::string("/v1beta/models/gemini-2.0-flash:generateContent?key=") + kFakeKey;
    const Case public_addresses[] = {
        {"anthropic", "/v1/messages", "https://api.anthropic.com/v1/messages"},
        {"openai", "/v1/chat/completions", "https://api.openai.com/v1/chat/completions"},
        {"google", google_path.c_str(), nullptr},
        {"mistral", "/v1/chat/completions", "https://api.mistral.ai/v1/chat/completions"},
    };
    for (const auto& c : public_addresses) {
        const Reply reply = registry.invoke("ai_request", request_args(c.service, c.path));
        ASSERT_TRUE(reply.ok) << reply.error;
        EXPECT_EQ(reply.value, Ordered::parse("{\"status\":201,\"body\":\"{\\\"ok\\\":true,\\\"r\\\\u00e9ponse\\\":\\\"été\\\"}\"}"));
        EXPECT_EQ(http.sent.back().url, c.url ? std::string(c.url) : "https://generativelanguage.googleapis.com" + google_path);
    }
    EXPECT_EQ(http.sent[0].headers, (std::vector<std::pair<std::string, std::string>>{{"Content-Type", "application/json"}}));
    EXPECT_EQ(http.sent[0].body, "{\"model\":\"m\"}");

    // A saved address is used, with its path and without its trailing slash.
    ASSERT_TRUE(registry.invoke("ai_endpoints_save",
                                {{"endpointsJson", R"({"openai":"http://127.0.0.1:9911/openai/","google":"https://proxy.interne.fr/gl"})"}})
                    .ok);
    registry.invoke("ai_request", request_args("openai", "/v1/chat/completions"));
    EXPECT_EQ(http.sent.back().url, "http://127.0.0.1:9911/openai/v1/chat/completions");
    registry.invoke("ai_request", request_args("google", "/v1beta/x?key=k"));
    EXPECT_EQ(http.sent.back().url, "https://proxy.interne.fr/gl/v1beta/x?key=k");
    registry.invoke("ai_request", request_args("anthropic", "/v1/messages"));
    EXPECT_EQ(http.sent.back().url, "https://api.anthropic.com/v1/messages");

    http.unreachable = true;
    EXPECT_EQ(registry.invoke("ai_request", request_args("mistral", "/v1/chat/completions")).error,
              "Cannot reach the service: connection refused");
}

TEST_F(AiRelay, BadRequestsAreRefusedBeforeTheNetworkAndNeverQuoteTheKey) {
    struct Case {
        json args;
        const char* message;
    };
    const std::string key = kFakeKey;
    const Case cases[] = {
        {request_args("cohere", "/v1/x"), "Unknown service 'cohere'"},
        {request_args("Anthropic", "/v1/messages"), "Unknown service 'Anthropic'"},
        {{{"service", "openai"}, {"path", "/v1"}, {"headersJson", "{}"}}, "Missing argument 'body' for command 'ai_request'"},
        {request_args("google", "https://evil.example/?key=" + key), nullptr},
        {request_args("google", "@evil.example/?key=" + key), nullptr},
        {request_args("google", "/v1 ?key=" + key), nullptr},
        {request_args("google", "/v1?key=" + key + "#frag"), nullptr},
        {request_args("google", "/v1?key=" + key + "\r\nHost: evil"), nullptr},
        {request_args("google", "/v1?key=" + key + "\xC2\xA0"), nullptr},
        {request_args("google", ""), nullptr},
        {request_args("openai", "/v1", json::array({"Authorization", key})),
         "Invalid request headers: a JSON object of strings is expected"},
        {request_args("openai", "/v1", {{"Authorization", 42}}), "Invalid value of request header 'Authorization': a string is expected"},
        {request_args("openai", "/v1", {{"Authorization", "Bearer " + key + "\r\nX-Evil: 1"}}),
         "Invalid value of request header 'Authorization'"},
        {request_args("openai", "/v1", {{"Authorization", "Bearer " + key + std::string(1, '\0')}}),
         "Invalid value of request header 'Authorization'"},
        {request_args("openai", "/v1", {{"Author ization", "Bearer " + key}}), "Invalid request header name"},
        {request_args("openai", "/v1", {{"x-api-key:" + key, "1"}}), "Invalid request header name"},
        {request_args("openai", "/v1", {{"", "1"}}), "Invalid request header name"},
        {request_args("openai", "/v1", {{"Host", "evil.example"}}), "Request header 'Host' is set by the host"},
        {request_args("openai", "/v1", {{"content-length", "3"}}), "Request header 'content-length' is set by the host"},
    };
    for (const auto& c : cases) {
        std::string args = c.args.dump();
        const Reply reply = registry.invoke("ai_request", c.args);
        ASSERT_FALSE(reply.ok) << args;
        if (c.message) EXPECT_EQ(reply.error, c.message) << args;
        else EXPECT_EQ(reply.error, "Invalid request path: it must start with '/' and hold no space, control character or '#'") << args;
        EXPECT_EQ(reply.error.find("FAKE"), std::string::npos) << args;
    }
    EXPECT_TRUE(http.sent.empty());
    EXPECT_FALSE(std::filesystem::exists(home.data_dir(kApp)));

    const Registry offline{kApp, {}};
    EXPECT_EQ(offline.invoke("ai_request", request_args("openai", "/v1")).error,
              "Cannot reach the service: no network client on this system");
}

TEST_F(AiRelay, AddressesSaveAndReadBackWhileRefusedOnesChangeNothing) {
    const Ordered defaults = {{"anthropic", "https://api.anthropic.com"}, {"openai", "https://api.openai.com"},
                           {"google", "https://generativelanguage.googleapis.com"}, {"mistral", "https://api.mistral.ai"}};
    EXPECT_EQ(registry.invoke("ai_endpoints_read", json::object()).value, defaults);

    const Ordered chosen = {{"anthropic", "http://localhost:8080/a"}, {"openai", "https://llm.interne.fr:8443"},
                         {"google", "http://[::1]:9/g"}, {"mistral", "HTTPS://Mistral.Proxy.fr/v"}};
    Reply saved = registry.invoke("ai_endpoints_save", {{"endpointsJson", chosen.dump()}});
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.value, chosen);
    EXPECT_EQ(registry.invoke("ai_endpoints_read", json::object()).value, chosen);
    const std::string on_disk = lexivo::testing::read_text(endpoints_file());

    struct Case {
        std::string json;
        const char* message;
    };
    const char* refused = "Refused address for service 'openai': https, or http on this machine, without user, query or fragment";
    const Case cases[] = {
        {R"({"openai":"http://llm.example.com"})", refused},
        {R"({"openai":"http://127.0.0.1.evil.fr"})", refused},
        {R"({"openai":"https://user:pw@llm.example.com"})", refused},
        {R"({"openai":"https://llm.example.com@evil.fr"})", refused},
        {R"({"openai":"https://llm.example.com/v1?x=1"})", refused},
        {R"({"openai":"https://llm.example.com/#top"})", refused},
        {R"({"openai":"ftp://llm.example.com"})", refused},
        {R"({"openai":"https://llm example.com"})", refused},
        {R"({"openai":"https://llm.example.com:99999"})", refused},
        {R"({"openai":"llm.example.com"})", refused},
        {R"({"openai":"https://"})", refused},
        {R"({"openai":42})", refused},
        {R"({"cohere":"https://api.cohere.ai"})", "Unknown service 'cohere'"},
        {R"(["https://api.openai.com"])", "Service addresses must be a JSON object"},
        {R"({"openai":)", "Service addresses must be a JSON object"},
    };
    for (const auto& c : cases) EXPECT_EQ(registry.invoke("ai_endpoints_save", {{"endpointsJson", c.json}}).error, c.message) << c.json;
    EXPECT_EQ(lexivo::testing::read_text(endpoints_file()), on_disk);

    // Services left out go back to their public address: "{}" restores them all.
    ASSERT_TRUE(registry.invoke("ai_endpoints_save", {{"endpointsJson", "{}"}}).ok);
    EXPECT_EQ(registry.invoke("ai_endpoints_read", json::object()).value, defaults);

    // A file edited by hand: its refused or damaged entries give the public address.
    lexivo::testing::write_text(endpoints_file(), R"({"openai":"http://evil.example","google":"https://g.interne.fr"})");
    Ordered expected = defaults;
    expected["google"] = "https://g.interne.fr";
    EXPECT_EQ(registry.invoke("ai_endpoints_read", json::object()).value, expected);
    lexivo::testing::write_text(endpoints_file(), "{pas du json");
    EXPECT_EQ(registry.invoke("ai_endpoints_read", json::object()).value, defaults);
}

TEST(AiRelayThreads, ASlowServiceHoldsUpNeitherSavesNorClosing) {
    lexivo::testing::TempDataHome home;
    FakeHttp http;
    http.hold = true;
    std::promise<Reply> answered;
    auto registry = std::make_unique<Registry>(kApp, PlatformServices{.http = &http});
    registry->dispatch("ai_request", request_args("openai", "/v1/chat/completions"),
                       [&answered](Reply reply) { answered.set_value(std::move(reply)); });
    // The writer thread still serves the records while the service says nothing.
    EXPECT_TRUE(registry->invoke("blob_list", {{"profileId", "p1"}}).ok);
    EXPECT_TRUE(registry->finish(5s));
    auto reply = answered.get_future();
    EXPECT_EQ(reply.wait_for(100ms), std::future_status::timeout);

    const auto closing = std::chrono::steady_clock::now();
    registry.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, 2s);
    ASSERT_EQ(reply.wait_for(0s), std::future_status::ready);
    EXPECT_FALSE(reply.get().ok);
}

}  // namespace
}  // namespace lexivo::commands
