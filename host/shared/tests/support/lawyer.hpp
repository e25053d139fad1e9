#pragma once
// One lawyer's copy of Lexivo, as the shared profile tests drive it: its own data folder,
// keyring and registry, and the events its document would hear.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/key_vault.hpp"
#include "commands/registry.hpp"

namespace lexivo::shared::testing {

using Json = nlohmann::ordered_json;

class MemoryVault final : public commands::KeyVault {
public:
    std::optional<std::string> read(std::string_view service) const override;
    void write(std::string_view service, const std::string& key) const override;
    void remove(std::string_view service) const override;
    std::map<std::string, std::string> held() const;

private:
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::string, std::less<>> keys_;
};

class Lawyer {
public:
    Lawyer(std::string app_id, std::string author);

    // Closes the program (what is queued stays on disk) and starts it again; the events heard
    // before are forgotten, as a new document has not heard them.
    void restart();
    const std::string& app_id() const { return app_id_; }

    commands::Reply invoke(std::string_view command, const nlohmann::json& args);
    // shared_join of profile "p1" to `database` of the test cluster.
    commands::Reply join(const std::string& database, bool create, const nlohmann::json& spoil = nlohmann::json::object());
    // A records_commit of "p1" as the document makes it; answers the seq.
    std::uint64_t commit(const std::map<std::string, Json>& put, const std::vector<std::string>& del = {});
    // The entries of "p1"'s local store.
    std::map<std::string, Json> entries();
    Json status();

    // Waits until an event satisfies `wanted` (and answers it), at most 30 s.
    Json wait_for(const std::function<bool(const Json&)>& wanted);
    // Waits until the profile is online with nothing pending.
    void wait_until_sent();
    // Stores the entries of every "changes" event not stored yet, as the document does.
    void store_changes();
    std::vector<Json> events() const;

    MemoryVault vault;

private:
    std::string app_id_;
    std::string author_;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Json> events_;
    std::size_t stored_changes_ = 0;
    std::unique_ptr<commands::Registry> registry_;
};

}  // namespace lexivo::shared::testing
