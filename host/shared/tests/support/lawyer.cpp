/*
 * Runs the host's command registry inside the test process as one lawyer's program, with a vault
 * held in memory. Commands go in through invoke(); events come back through a callback that
 * appends them to events_ under mutex_ and wakes the waiting methods through arrived_.
 * store_changes() closes the circle by committing to the local store what those events brought.
 * Registry calls are made without holding mutex_, because the callback needs it.
 */
#include "lawyer.hpp"

#include <gtest/gtest.h>

#include "test_server.hpp"

namespace lexivo::shared::testing {

std::optional<std::string> MemoryVault::read(std::string_view service) const {
    std::lock_guard lock(mutex_);
    // The map's std::less<> comparator allows a lookup by string_view without building a string.
    const auto found = keys_.find(service);
    return found == keys_.end() ? std::nullopt : std::optional(found->second);
}

void MemoryVault::write(std::string_view service, const std::string& key) const {
    std::lock_guard lock(mutex_);
    keys_[std::string(service)] = key;
}

void MemoryVault::remove(std::string_view service) const {
    std::lock_guard lock(mutex_);
    // Removing a service that is not held does nothing.
    if (const auto found = keys_.find(service); found != keys_.end()) keys_.erase(found);
}

std::map<std::string, std::string> MemoryVault::held() const {
    std::lock_guard lock(mutex_);
    return {keys_.begin(), keys_.end()};
}

Lawyer::Lawyer(std::string app_id, std::string author) : app_id_(std::move(app_id)), author_(std::move(author)) {
    restart();
}

void Lawyer::restart() {
    // The old registry goes first, so that two never work on the same data and an event sent while
    // it closes is cleared below with the rest. This happens outside the lock, which its callback
    // takes.
    registry_.reset();
    {
        // The document of the program started again has heard nothing yet.
        std::lock_guard lock(mutex_);
        events_.clear();
        // An index into events_, so it has to return to 0 together with the list.
        stored_changes_ = 0;
    }
    // The registry keeps pointers to this object and its vault. registry_ is the last member
    // declared and so the first destroyed, while all that the callback uses still exists.
    registry_ = std::make_unique<commands::Registry>(
        app_id_, commands::PlatformServices{.keys = &vault, .shared_events = [this](const Json& detail) {
                                                {
                                                    std::lock_guard lock(mutex_);
                                                    events_.push_back(detail);
                                                }
                                                arrived_.notify_all();
                                            }});
}

commands::Reply Lawyer::invoke(std::string_view command, const nlohmann::json& args) {
    return registry_->invoke(command, args);
}

commands::Reply Lawyer::join(const std::string& database, bool create, const nlohmann::json& spoil) {
    const auto server = settings_for(database);
    nlohmann::json args = {{"profileId", "p1"},    {"host", server.host},         {"port", server.port},
                           {"database", database}, {"user", server.user},         {"password", server.password},
                           {"caFile", server.ca_file.string()}, {"author", author_}, {"create", create}};
    // update() overwrites keys of the same name, so a spoiled value wins over the valid one; the
    // default empty object changes nothing.
    args.update(spoil);
    return invoke("shared_join", args);
}

std::uint64_t Lawyer::commit(const std::map<std::string, Json>& put, const std::vector<std::string>& del) {
    const auto opened = invoke("records_open", {{"profileId", "p1"}});
    // A null answer counts as seq 0, so the first batch has base 0 and seq 1. The seq is read anew
    // for each commit, so one lawyer's commits must not run at the same time.
    const std::uint64_t seq = opened.value.is_null() ? 0 : opened.value.at("seq").get<std::uint64_t>();
    // Built explicitly as an object, so that an empty `put` is written as {} and not as null.
    Json puts = Json::object();
    for (const auto& [key, value] : put) puts[key] = value;
    const Json batch = {{"seq", seq + 1}, {"base", seq}, {"put", puts}, {"del", del}};
    const auto reply = invoke("records_commit", {{"profileId", "p1"}, {"batchJson", batch.dump()}});
    EXPECT_TRUE(reply.ok) << reply.error;
    return seq + 1;
}

std::map<std::string, Json> Lawyer::entries() {
    const auto loaded = invoke("records_load", {{"profileId", "p1"}});
    if (!loaded.text) return {};
    return Json::parse(*loaded.text).at("entries").get<std::map<std::string, Json>>();
}

Json Lawyer::status() { return invoke("shared_status", {{"profileId", "p1"}}).value; }

// Looks through everything heard since the last restart, so an event that came before the call
// also counts, and the oldest match is answered. After 30 s it records a test failure and answers
// null. `wanted` runs with mutex_ held and must not call back into this Lawyer's waiting or event
// methods.
Json Lawyer::wait_for(const std::function<bool(const Json&)>& wanted) {
    std::unique_lock lock(mutex_);
    Json found;
    const bool came = arrived_.wait_for(lock, std::chrono::seconds(30), [&] {
        for (const auto& event : events_)
            if (wanted(event)) {
                found = event;
                return true;
            }
        return false;
    });
    if (!came) ADD_FAILURE() << app_id_ << ": the awaited event never came";
    return found;
}

void Lawyer::wait_until_sent() {
    std::unique_lock lock(mutex_);
    const bool sent = arrived_.wait_for(lock, std::chrono::seconds(30), [&] {
        // Searched from the newest backwards, because only the latest status counts: an older one
        // may describe a queue that has been filled again since.
        for (auto event = events_.rbegin(); event != events_.rend(); ++event)
            if (event->at("type") == "status") return event->at("online") == true && event->at("pending") == 0;
        return false;
    });
    if (!sent) ADD_FAILURE() << app_id_ << ": the queue was never sent";
}

std::vector<Json> Lawyer::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void Lawyer::store_changes() {
    std::map<std::string, Json> put;
    std::vector<std::string> del;
    {
        std::lock_guard lock(mutex_);
        // The index moves past events of every type, so a later call starts where this one
        // stopped.
        for (; stored_changes_ < events_.size(); ++stored_changes_) {
            const auto& event = events_[stored_changes_];
            if (event.at("type") != "changes") continue;
            for (const auto& [key, value] : event.at("entries").items()) {
                if (value.is_null()) {
                    // A deletion overrides a value heard earlier for the same key.
                    put.erase(key);
                    del.push_back(key);
                } else {
                    put[key] = value;
                }
            }
        }
    }
    // Committed once the lock is released, since the registry's callback may need it. With nothing
    // to store, no empty batch is made to advance the seq.
    if (!put.empty() || !del.empty()) commit(put, del);
}

}  // namespace lexivo::shared::testing
