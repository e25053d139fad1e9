#pragma once
// The host's commands as the document calls them: name + JSON object of
// named arguments in, JSON value or one plain error message out.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform_services.hpp"
#include "store/store_session.hpp"

namespace lexivo::commands {

struct Reply {
    bool ok = false;
    nlohmann::ordered_json value;  // set when ok; ordered so records keep their member order
    std::string error;             // set when !ok: the plain message the promise rejects with
    std::optional<std::string> text;  // when set, the result as a plain string, instead of value
};

class Writer;
class HeldParts;
class SharedProfiles;

// The refusal of a command that would write into a data folder opened read-only; the
// document shows it as it stands.
std::string read_only_refusal(const std::string& reason);

class Registry {
public:
    // `read_only` is why the data folder cannot be written, when the program starts without
    // write access to it: the commands that write there are then refused, and the store's
    // start-up and exit work (tidying, snapshots, folding logs) is left undone.
    Registry(std::string app_id, PlatformServices platform, std::optional<std::string> read_only = std::nullopt);
    // Cancels the network requests in flight or queued (they fail at once), then runs
    // what is still queued on the writer thread.
    ~Registry();

    // Checks the command name and its arguments before anything touches the disk.
    // Never throws: every failure becomes the Reply's error. A writer command waits
    // for its turn on the writer thread.
    Reply invoke(std::string_view command, const nlohmann::json& args) const;

    using Done = std::function<void(Reply)>;
    // Like invoke, but a writer or network command is only queued: `done` then runs on
    // that thread (the shell takes the reply back to its own loop). Other commands call
    // `done` before dispatch returns.
    void dispatch(std::string_view command, nlohmann::json args, Done done) const;

    // Queues the store's start-up work (temporaries, unreadable files, day's snapshots).
    void start_up() const;
    // Queues the store's exit work and waits for every queued writer command, at most
    // `limit`; true when all of it is on disk. Network requests are not waited for.
    bool finish(std::chrono::milliseconds limit) const;

private:
    // On the writer thread once its queue is empty: the answers are out, and a long log is
    // folded into its records.json off the path of any save.
    void fold_long_logs() const;

    std::string app_id_;
    PlatformServices platform_;
    std::optional<std::string> read_only_;
    std::unique_ptr<store::StoreSession> session_;
    std::unique_ptr<HeldParts> held_;  // writer thread only
    std::unique_ptr<SharedProfiles> shared_;  // writer thread only; stops its syncs when it goes
    std::unique_ptr<Writer> network_;
    std::unique_ptr<Writer> writer_;  // declared last: stops before the session goes
};

}  // namespace lexivo::commands
