#include "secret_service_vault.hpp"

#include <stdexcept>
#include <string>

#include <libsecret/secret.h>

namespace lexivo::keyring {
namespace {

const SecretSchema* schema()
{
    static const SecretSchema kSchema = {
        kSchemaName,
        SECRET_SCHEMA_NONE,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &kSchema;
}

// libsecret's reasons name the bus or the collection, never the secret.
[[noreturn]] void fail(GError* error)
{
    const std::string reason = error ? error->message : "unknown failure";
    if (error) g_error_free(error);
    throw std::runtime_error("Keyring: " + reason);
}

}  // namespace

std::optional<std::string> SecretServiceVault::read(std::string_view service) const
{
    const std::string name(service);
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "service", name.c_str(), nullptr);
    if (error) fail(error);
    if (!secret) return std::nullopt;
    std::string key(secret);
    secret_password_free(secret);
    return key;
}

void SecretServiceVault::write(std::string_view service, const std::string& key) const
{
    const std::string name(service);
    const std::string label = "Lexivo – clé API " + name;
    GError* error = nullptr;
    secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), key.c_str(), nullptr, &error,
                               "service", name.c_str(), nullptr);
    if (error) fail(error);
}

void SecretServiceVault::remove(std::string_view service) const
{
    const std::string name(service);
    GError* error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "service", name.c_str(), nullptr);
    if (error) fail(error);
}

}  // namespace lexivo::keyring
