/*
 * Keeps on disk what a shared profile still has to send and what it knows of the server. The state
 * file holds versions, server values waiting for the document and claimed references; the outbox
 * holds one line per queued batch. A local commit appends its batch, next_unsent shows the oldest
 * one, and settle records the answer and removes it. Pulled values wait until the document stores
 * them back through record_local_commit. After construction, mutex_ guards this shared state.
 */
#include "shared/sync_journal.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>

#include "shared/entry_merge.hpp"
#include "store/error.hpp"
#include "store/file_io.hpp"
#include "store/paths.hpp"

namespace lexivo::shared {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Without indentation and with line breaks escaped, the result always fits on one line, which the
// outbox relies on. Invalid UTF-8 is replaced instead of throwing.
std::string dumped(const Json& value) { return value.dump(-1, ' ', true, Json::error_handler_t::replace); }

Json optional_text(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// null stands for a deleted entry, or for no earlier value.
std::optional<std::string> text_of(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

// Two JSON texts holding the same value, whatever their member order or escapes.
bool same_value(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) return !a && !b;
    if (*a == *b) return true;
    const auto left = Json::parse(*a, nullptr, false);
    // A text that is not valid JSON equals only an identical text.
    return !left.is_discarded() && left == Json::parse(*b, nullptr, false);
}

Json state_text(std::int64_t acknowledged, std::int64_t last_seq, const std::map<std::string, std::int64_t>& versions,
                const std::map<std::string, ServerValue>& waiting, const std::map<std::string, std::string>& claims) {
    Json for_document = Json::object();
    for (const auto& [key, server] : waiting)
        for_document[key] = {{"value", optional_text(server.value)}, {"version", server.version}};
    return {{"acknowledged", acknowledged}, {"lastSeq", last_seq}, {"versions", versions},
            {"waiting", std::move(for_document)}, {"claims", claims}};
}

// A null base is not the same as 0: null means the change follows another queued one, 0 that no
// server version was known.
std::string outbox_line(const QueuedBatch& batch) {
    Json changes = Json::object();
    for (const auto& [key, change] : batch.changes)
        changes[key] = {{"value", optional_text(change.value)},
                        {"base", change.base ? Json(*change.base) : Json(nullptr)},
                        {"was", optional_text(change.was)}};
    return dumped({{"n", batch.number}, {"seq", batch.local_seq}, {"changes", std::move(changes)}}) + "\n";
}

QueuedBatch batch_of(const Json& line) {
    QueuedBatch batch{.number = line.at("n").get<std::int64_t>(), .local_seq = line.at("seq").get<std::uint64_t>(),
                      .changes = {}};
    for (const auto& [key, change] : line.at("changes").items()) {
        const auto& base = change.at("base");
        batch.changes[key] = {.value = text_of(change.at("value")),
                              .base = base.is_null() ? std::nullopt : std::optional(base.get<std::int64_t>()),
                              .was = text_of(change.at("was"))};
    }
    return batch;
}

}  // namespace

// The old outbox goes first: the new state acknowledges 0, so any line left there could be taken
// for a batch still to send.
void SyncJournal::begin(const fs::path& dir, const std::map<std::string, std::int64_t>& versions, std::int64_t last_seq) {
    store::create_directory_or_fail(dir, "Cannot create dir");
    std::error_code ignored;
    fs::remove(dir / outbox_name, ignored);
    store::replace_file(dir / state_name, dumped(state_text(0, last_seq, versions, {}, {})));
}

SyncJournal::SyncJournal(fs::path dir, std::uint64_t stored_seq, const std::map<std::string, std::string>& stored)
    : dir_(std::move(dir)) {
    // The state must be loaded first, because load_outbox compares batch numbers with
    // acknowledged_.
    load_state();
    load_outbox(stored_seq);
    bool healed = false;
    // A waiting value the local store already holds was committed before the state could be
    // written. It is counted as stored back here, with its server version as the new base.
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        const auto found = stored.find(it->first);
        const auto held = found == stored.end() ? std::nullopt : std::optional<std::string>(found->second);
        if (!same_value(held, it->second.value)) {
            ++it;
            continue;
        }
        versions_[it->first] = it->second.version;
        it = waiting_.erase(it);
        healed = true;
    }
    if (healed) write_state();
}

void SyncJournal::load_state() {
    const auto state = Json::parse(store::read_file(dir_ / state_name));
    acknowledged_ = state.at("acknowledged").get<std::int64_t>();
    last_seq_ = state.at("lastSeq").get<std::int64_t>();
    versions_ = state.at("versions").get<std::map<std::string, std::int64_t>>();
    for (const auto& [key, server] : state.at("waiting").items())
        waiting_[key] = {text_of(server.at("value")), server.at("version").get<std::int64_t>()};
    claims_ = state.at("claims").get<std::map<std::string, std::string>>();
    // Needed when the outbox is empty; load_outbox raises it further when it finds higher numbers.
    next_number_ = acknowledged_ + 1;
}

void SyncJournal::load_outbox(std::uint64_t stored_seq) {
    const fs::path outbox = dir_ / outbox_name;
    if (!fs::exists(outbox)) return;
    const std::string text = store::read_file(outbox);
    outbox_size_ = text.size();
    // By local seq: a batch whose local commit failed is followed by the one made again in its place.
    std::map<std::uint64_t, QueuedBatch> by_seq;
    for (std::size_t at = 0; at < text.size();) {
        const auto end = std::min(text.find('\n', at), text.size());
        const auto line = Json::parse(text.substr(at, end - at), nullptr, false);
        at = end + 1;
        if (line.is_discarded()) continue;  // cut short by a crash while it was appended: never committed
        try {
            auto batch = batch_of(line);
            // Skipped lines count too, so a number already in the file is not given out again.
            next_number_ = std::max(next_number_, batch.number + 1);
            // With 4 acknowledged and the local store at seq 20, a line with number 5 and seq 20
            // is kept. Number 6 with seq 21 is dropped, as its local commit never took place.
            if (batch.number > acknowledged_ && batch.local_seq <= stored_seq) by_seq[batch.local_seq] = std::move(batch);
        } catch (const Json::exception&) {
        }
    }
    for (auto& [seq, batch] : by_seq) unsent_.push_back(std::move(batch));
}

// Takes no lock: past construction, its callers already hold mutex_.
void SyncJournal::write_state() const {
    store::replace_file(dir_ / state_name, dumped(state_text(acknowledged_, last_seq_, versions_, waiting_, claims_)));
}

// Queues the changes of one local commit and runs that commit, returning true when there is
// something to send. The outbox line is on disk before commit_locally runs, so no committed change
// can miss its place in the queue. A crash between the two leaves a line whose seq is above the
// stored one, which load_outbox ignores.
bool SyncJournal::record_local_commit(std::uint64_t seq, const LocalChanges& changes,
                                      const std::function<std::optional<std::string>(const std::string&)>& stored_before,
                                      const std::function<void()>& commit_locally) {
    std::lock_guard lock(mutex_);
    QueuedBatch batch{.number = next_number_, .local_seq = seq, .changes = {}};
    std::map<std::string, ServerValue> stored_back;  // the server's own values the document stores
    for (const auto& [key, value] : changes) {
        // The document is storing the very value the server sent, so sending it back would be
        // pointless. A different value is the user's own change and is queued.
        if (const auto found = waiting_.find(key); found != waiting_.end() && same_value(found->second.value, value)) {
            stored_back[key] = found->second;
            continue;
        }
        const bool after_queued = std::any_of(unsent_.begin(), unsent_.end(), [&](const QueuedBatch& queued) {
            return queued.changes.contains(key);
        });
        QueuedChange change{.value = value, .base = std::nullopt, .was = std::nullopt};
        // The version an earlier queued change will get is not known yet, so the base stays empty
        // and base_of finds it at sending time.
        if (!after_queued) change.base = versions_.contains(key) ? versions_.at(key) : 0;
        // Merging needs the value the change was made from, and after the commit the store no
        // longer has it.
        if (is_merged_entry(key)) change.was = stored_before(key);
        batch.changes[key] = std::move(change);
    }
    const fs::path outbox = dir_ / outbox_name;
    std::string line;
    if (!batch.changes.empty()) {
        line = outbox_line(batch);
        try {
            store::append_durably(outbox, line);
        } catch (const std::system_error& error) {
            store::fail("Cannot write records", error.code());
        }
    }
    try {
        commit_locally();
    } catch (...) {
        if (!line.empty()) {
            try {
                // outbox_size_ has not moved yet, so it still marks the end of the file before
                // this line.
                store::truncate_durably(outbox, outbox_size_);
            } catch (const std::exception&) {
                // A line left behind is replaced by the batch made again with the same local seq.
            }
        }
        throw;
    }
    // Memory follows only after both the line and the local commit succeeded.
    if (!line.empty()) {
        outbox_size_ += line.size();
        ++next_number_;
        unsent_.push_back(std::move(batch));
    }
    if (!stored_back.empty()) {
        for (const auto& [key, server] : stored_back) {
            versions_[key] = server.version;
            waiting_.erase(key);
        }
        try {
            write_state();
        } catch (const std::exception&) {
            // The next start finds these values in the local store and counts them stored back.
        }
    }
    return !line.empty();
}

// Returns a copy and leaves the batch at the front until settle removes it.
std::optional<QueuedBatch> SyncJournal::next_unsent() const {
    std::lock_guard lock(mutex_);
    if (unsent_.empty()) return std::nullopt;
    return unsent_.front();
}

// If a key is at version 3 and changed twice, the first change has base 3 and the second none.
// Once the first is settled at version 4, the second is sent with base 4. Asking before that would
// give the old version.
std::int64_t SyncJournal::base_of(const std::string& key, const QueuedChange& change) const {
    if (change.base) return *change.base;
    std::lock_guard lock(mutex_);
    const auto found = versions_.find(key);
    return found == versions_.end() ? 0 : found->second;
}

// Records the server's answer to a batch: stored keys take their new version, while values the
// document must take over wait for it, their version unchanged until they are stored back.
void SyncJournal::settle(std::int64_t number, const Settlement& settlement) {
    std::lock_guard lock(mutex_);
    for (const auto& [key, version] : settlement.stored) {
        versions_[key] = version;
        waiting_.erase(key);
    }
    for (const auto& [key, server] : settlement.for_document) waiting_[key] = server;
    for (const auto& [key, version] : settlement.stored) claims_.erase(key);
    for (const auto& [key, server] : settlement.for_document) claims_.erase(key);
    acknowledged_ = number;
    // Written before the batch leaves the queue: after a crash in between, its line is still in
    // the outbox but its number is already acknowledged, so it is not queued again.
    write_state();
    if (!unsent_.empty() && unsent_.front().number == number) unsent_.erase(unsent_.begin());
    // Lines are not removed one by one; the file is emptied once nothing in it is still to send.
    if (unsent_.empty() && outbox_size_ > 0) {
        try {
            store::truncate_durably(dir_ / outbox_name, 0);
            outbox_size_ = 0;
        } catch (const std::exception&) {
            // Acknowledged lines are skipped when read again; emptied next time.
        }
    }
}

std::int64_t SyncJournal::last_seq() const {
    std::lock_guard lock(mutex_);
    return last_seq_;
}

// Returns the pulled values that are new to this copy. versions_ stays as it is, so a change made
// before the document stores a value back still carries the version it was really made from.
std::map<std::string, ServerValue> SyncJournal::note_pulled(const ChangesSince& changes) {
    std::lock_guard lock(mutex_);
    std::map<std::string, ServerValue> news;
    for (const auto& entry : changes.entries) {
        std::int64_t known = versions_.contains(entry.key) ? versions_.at(entry.key) : 0;
        if (const auto found = waiting_.find(entry.key); found != waiting_.end())
            known = std::max(known, found->second.version);
        // With version 3 stored and 5 waiting, a pulled 5 is skipped and a 6 is news. This also
        // drops this copy's own changes when they come back.
        if (entry.version <= known) continue;
        waiting_[entry.key] = news[entry.key] = {entry.value, entry.version};
    }
    // A pull that brought nothing avoids rewriting the state file.
    if (news.empty() && changes.last_seq == last_seq_) return news;
    last_seq_ = changes.last_seq;
    write_state();
    // A record and the order list that places it may come in two commits (a merged entry stored
    // on its own): the document places a record only once both are in hand, so what it has not
    // stored back goes again with the news, but never over a change of the user's still queued.
    if (news.empty()) return news;
    for (const auto& [key, server] : waiting_) {
        const bool changed_since = std::any_of(unsent_.begin(), unsent_.end(), [&key](const QueuedBatch& queued) {
            return queued.changes.contains(key);
        });
        // emplace leaves alone the keys that are already in the news.
        if (!changed_since) news.emplace(key, server);
    }
    return news;
}

// Everything the document has not stored back, including keys with a queued change, which
// note_pulled leaves out when it repeats old values.
std::map<std::string, ServerValue> SyncJournal::undelivered() const {
    std::lock_guard lock(mutex_);
    return waiting_;
}

std::optional<std::string> SyncJournal::claimed_reference(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = claims_.find(key);
    return found == claims_.end() ? std::nullopt : std::optional(found->second);
}

// Written to disk at once, since each request to the counter moves it on: asking again after a
// restart would give the record another number. settle erases the claim once the key has its
// answer.
void SyncJournal::remember_claim(const std::string& key, const std::string& ref) {
    std::lock_guard lock(mutex_);
    claims_[key] = ref;
    write_state();
}

// Counts changed entries, not batches: a key changed in two queued batches counts twice.
std::size_t SyncJournal::pending() const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& batch : unsent_) count += batch.changes.size();
    return count;
}

}  // namespace lexivo::shared
