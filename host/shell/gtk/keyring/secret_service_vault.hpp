#pragma once
// Service keys in the Secret Service of the session bus (GNOME Keyring, KWallet),
// through libsecret: one item per service, in the default collection.
#include "commands/key_vault.hpp"

namespace lexivo::keyring {

// Items carry the schema kSchemaName and the attribute "service" = the service identifier.
inline constexpr const char* kSchemaName = "fr.lexivo.app.ServiceKey";

class SecretServiceVault final : public commands::KeyVault {
public:
    std::optional<std::string> read(std::string_view service) const override;
    void write(std::string_view service, const std::string& key) const override;
    void remove(std::string_view service) const override;
};

}  // namespace lexivo::keyring
