#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "commands/key_vault.hpp"
#include "commands/registry.hpp"

namespace lexivo::commands {
namespace {
using nlohmann::json;

constexpr const char* kFakeKey = "sk-ant-FAKE-KEY-0123456789-must-never-show";

class MemoryVault final : public KeyVault {
public:
    mutable std::map<std::string, std::string> items;
    bool broken = false;
    std::optional<std::string> read(std::string_view service) const override {
        check();
        const auto found = items.find(std::string(service));
        return found == items.end() ? std::nullopt : std::optional(found->second);
    }
    void write(std::string_view service, const std::string& key) const override {
        check();
        items[std::string(service)] = key;
    }
    void remove(std::string_view service) const override {
        check();
        items.erase(std::string(service));
    }

private:
    void check() const {
        if (broken) throw std::runtime_error("Keyring: Cannot autolaunch D-Bus without X11 $DISPLAY");
    }
};

class ServiceKeys : public ::testing::Test {
protected:
    MemoryVault vault;
    Registry registry{"fr.lexivo.test", {.keys = &vault}};
};

TEST_F(ServiceKeys, SaveReadReplaceAndDeleteOneKeyPerService) {
    EXPECT_EQ(registry.invoke("read_service_key", {{"service", "openai"}}).value, nullptr);
    ASSERT_TRUE(registry.invoke("save_service_key", {{"service", "anthropic"}, {"key", kFakeKey}}).ok);
    ASSERT_TRUE(registry.invoke("save_service_key", {{"service", "google"}, {"key", "AIzaFAKE"}}).ok);
    EXPECT_EQ(registry.invoke("read_service_key", {{"service", "anthropic"}}).value, kFakeKey);

    // An empty key is a cleared field: the entry goes.
    ASSERT_TRUE(registry.invoke("save_service_key", {{"service", "anthropic"}, {"key", ""}}).ok);
    EXPECT_FALSE(vault.items.contains("anthropic"));
    ASSERT_TRUE(registry.invoke("delete_service_key", {{"service", "google"}}).ok);
    ASSERT_TRUE(registry.invoke("delete_service_key", {{"service", "google"}}).ok);
    EXPECT_TRUE(vault.items.empty());
}

TEST_F(ServiceKeys, RefusalsChangeNothingAndNeverQuoteTheKey) {
    vault.items["openai"] = "kept";
    struct Case {
        const char* command;
        json args;
        const char* message;
    };
    const std::string long_key(1025, 'k');
    const Case cases[] = {
        {"save_service_key", {{"service", "openai"}}, "Missing argument 'key' for command 'save_service_key'"},
        {"save_service_key", {{"service", "openai"}, {"key", 42}},
         "Argument 'key' of command 'save_service_key' must be a string, not number"},
        {"read_service_key", {{"service", "../openai"}}, "Unknown service '../openai'"},
        {"delete_service_key", {{"service", "OpenAI"}}, "Unknown service 'OpenAI'"},
        {"save_service_key", {{"service", "anthropic "}, {"key", kFakeKey}}, "Unknown service 'anthropic '"},
        {"save_service_key", {{"service", "openai"}, {"key", std::string(kFakeKey) + "\n"}},
         "Invalid key for service 'openai': at most 1024 characters, no control characters"},
        {"save_service_key", {{"service", "openai"}, {"key", long_key}},
         "Invalid key for service 'openai': at most 1024 characters, no control characters"},
    };
    for (const auto& c : cases) {
        const Reply reply = registry.invoke(c.command, c.args);
        EXPECT_FALSE(reply.ok) << c.command;
        EXPECT_EQ(reply.error, c.message);
        EXPECT_EQ(reply.error.find("FAKE-KEY"), std::string::npos);
    }
    EXPECT_EQ(vault.items, (std::map<std::string, std::string>{{"openai", "kept"}}));
}

TEST_F(ServiceKeys, AnUnreachableKeyringIsAPlainRefusal) {
    vault.broken = true;
    const Reply reply = registry.invoke("save_service_key", {{"service", "openai"}, {"key", kFakeKey}});
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.error, "Keyring: Cannot autolaunch D-Bus without X11 $DISPLAY");

    const Registry without_store{"fr.lexivo.test", {}};
    EXPECT_EQ(without_store.invoke("read_service_key", {{"service", "openai"}}).error,
              "Keyring: no credential store on this system");
}

}  // namespace
}  // namespace lexivo::commands
