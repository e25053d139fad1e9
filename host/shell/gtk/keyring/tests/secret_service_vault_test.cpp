// Runs against a real Secret Service (see with-secret-service.sh).
#include <gtest/gtest.h>

#include <stdexcept>

#include "secret_service_vault.hpp"

namespace lexivo::keyring {
namespace {

TEST(SecretServiceVault, KeepsOneKeyPerServiceUntilRemoved) {
    const SecretServiceVault vault;
    vault.remove("anthropic");
    vault.remove("openai");
    EXPECT_EQ(vault.read("anthropic"), std::nullopt);

    vault.write("anthropic", "sk-ant-TEST-first");
    vault.write("openai", "sk-proj-TEST-other");
    vault.write("anthropic", "sk-ant-TEST-second «é»");  // replaces, never a second item
    EXPECT_EQ(vault.read("anthropic"), "sk-ant-TEST-second «é»");
    EXPECT_EQ(vault.read("openai"), "sk-proj-TEST-other");

    vault.remove("anthropic");
    vault.remove("anthropic");  // removing what is gone is not a failure
    EXPECT_EQ(vault.read("anthropic"), std::nullopt);
    EXPECT_EQ(vault.read("openai"), "sk-proj-TEST-other");
    vault.remove("openai");
}

// A second vault object (another run of the program) finds what the first stored.
TEST(SecretServiceVault, KeysOutliveTheObjectThatStoredThem) {
    SecretServiceVault{}.write("mistral", "mistral-TEST-key-0123456789abcdef");
    EXPECT_EQ(SecretServiceVault{}.read("mistral"), "mistral-TEST-key-0123456789abcdef");
    SecretServiceVault{}.remove("mistral");
}

}  // namespace
}  // namespace lexivo::keyring
