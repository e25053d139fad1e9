#pragma once
// Where the language-model service keys live: the platform's credential store.
// The command layer only sees this interface; each shell supplies its own store
// (Secret Service on Linux, and a Keychain one can take its place on macOS).
#include <optional>
#include <string>
#include <string_view>

namespace lexivo::commands {

class KeyVault {
public:
    virtual ~KeyVault() = default;
    // The stored key of `service`, or nullopt when none is stored.
    virtual std::optional<std::string> read(std::string_view service) const = 0;
    // Replaces the key of `service`.
    virtual void write(std::string_view service, const std::string& key) const = 0;
    // Forgets the key of `service`; nothing stored is not a failure.
    virtual void remove(std::string_view service) const = 0;
};

// Failures are thrown as std::runtime_error whose message never quotes a key.

}  // namespace lexivo::commands
