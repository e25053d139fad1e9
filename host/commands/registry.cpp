#include "registry.hpp"

#include <algorithm>
#include <exception>
#include <future>
#include <utility>

#include "argument_check.hpp"
#include "command_table.hpp"
#include "held_parts.hpp"
#include "http_client.hpp"
#include "shared_profiles.hpp"
#include "store/utf8.hpp"
#include "writer.hpp"

namespace lexivo::commands {
namespace {

// The message reaches the page as text, so it must be UTF-8 even when it quotes
// a damaged file (the JSON reader echoes the bytes it stopped at).
Reply refusal(const std::string& message) {
    Reply reply;
    reply.error = store::to_utf8_lossy(message);
    return reply;
}

Reply success(nlohmann::ordered_json value, Result result) {
    Reply reply;
    reply.ok = true;
    if (result == Result::text && value.is_string()) reply.text = std::move(value.get_ref<std::string&>());
    else reply.value = std::move(value);
    return reply;
}

const Command* find_command(std::string_view name) {
    const auto table = command_table();
    const auto found = std::find_if(table.begin(), table.end(), [&](const Command& entry) { return entry.name == name; });
    return found == table.end() ? nullptr : &*found;
}

Reply run(const Command& command, const Context& context, const nlohmann::json& args) {
    try {
        return success(command.run(context, args), command.result);
    } catch (const std::exception& failure) {
        // A command's failure never ends the host; it becomes the promise's rejection.
        return refusal(failure.what());
    }
}

}  // namespace

std::string read_only_refusal(const std::string& reason) {
    return "Modification refusée : Lexivo est ouvert en lecture seule, car son dossier de données ne peut pas "
           "être écrit (" + reason + ").";
}

Registry::Registry(std::string app_id, PlatformServices platform, std::optional<std::string> read_only)
    : app_id_(std::move(app_id)),
      platform_(std::move(platform)),
      read_only_(std::move(read_only)),
      session_(std::make_unique<store::StoreSession>(app_id_, platform_.clock)),
      held_(std::make_unique<HeldParts>()),
      shared_(std::make_unique<SharedProfiles>(platform_.keys, platform_.shared_events)),
      network_(std::make_unique<Writer>()),
      writer_(std::make_unique<Writer>([this] { fold_long_logs(); })) {}

Registry::~Registry() {
    // A service may take minutes to answer; closing the application must not wait for it.
    if (platform_.http) platform_.http->cancel_all();
}

void Registry::dispatch(std::string_view command, nlohmann::json args, Done done) const {
    const Command* found = find_command(command);
    if (!found) return done(refusal("Unknown command '" + std::string(command) + "'"));
    if (auto message = argument_error(*found, args)) return done(refusal(*message));
    if (read_only_ && found->writes == Writes::data_folder) return done(refusal(read_only_refusal(*read_only_)));
    const Context context{app_id_, platform_, *session_, *held_, *shared_, read_only_};
    if (found->runs == Runs::on_main_thread) return done(run(*found, context, args));
    Writer& queue = found->runs == Runs::on_network_thread ? *network_ : *writer_;
    queue.post([found, context, args = std::move(args), done = std::move(done)] { done(run(*found, context, args)); });
}

Reply Registry::invoke(std::string_view command, const nlohmann::json& args) const {
    std::promise<Reply> answered;
    dispatch(command, args, [&answered](Reply reply) { answered.set_value(std::move(reply)); });
    return answered.get_future().get();
}

void Registry::start_up() const {
    if (read_only_) return;
    writer_->post([this] {
        try {
            session_->start_up();
        } catch (const std::exception&) {
            // Start-up tidying is best effort; each command still reports its own failures.
        }
    });
}

void Registry::fold_long_logs() const {
    if (read_only_) return;
    try {
        session_->compact_long_logs();
    } catch (const std::exception&) {
        // Every batch is in its log still: the exit or the next start fold it.
    }
}

bool Registry::finish(std::chrono::milliseconds limit) const {
    if (!read_only_) writer_->post([this] { session_->close(); });
    return writer_->drain(limit);
}

}  // namespace lexivo::commands
