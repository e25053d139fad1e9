/*
 * Joins profiles to a department's server, restarts their synchronisation from saved settings, and
 * passes the local commits of a shared profile through its journal. Joining, status and commits
 * all go through joined, which finds the running synchronisation, starts one from the settings
 * file, or remembers that the profile has none. That file is what marks a profile as shared, so
 * join writes it last and starts the synchronisation after it. The password takes another road: it
 * goes to the key vault at join and is read back at start.
 */
#include "shared_profiles.hpp"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "key_vault.hpp"
#include "shared/department_join.hpp"
#include "shared/profile_sync.hpp"
#include "shared/shared_error.hpp"
#include "shared/sync_journal.hpp"
#include "store/error.hpp"
#include "store/file_io.hpp"
#include "store/json_scan.hpp"
#include "store/uuid.hpp"

namespace lexivo::commands {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Beside the profile's records: where its server is and who joins it, never the password.
constexpr std::string_view settings_name = "shared.json";
constexpr std::size_t max_author_characters = 80;

// Profile "p1" gives "shared-p1"; join writes and removes the entry under this name and start
// reads it, so all three must build it here.
std::string vault_service(std::string_view profile_id) { return "shared-" + std::string(profile_id); }

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "Ève" is four bytes and
// counts 3.
std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A field of the joining form.
[[noreturn]] void refuse(const std::string& reason) { shared::fail(shared::SharedErrorKind::invalid_settings, reason); }

shared::ServerSettings server_settings(const JoinRequest& request) {
    // The range is tested on the wide integer, before the cast to 16 bits below, where 65536 would
    // wrap to 0.
    if (request.port < 1 || request.port > 65535) refuse("le port doit être compris entre 1 et 65535.");
    const auto count = characters(request.author);
    // The bytes are taken as unsigned so that accented letters pass; as signed chars they would be
    // negative and fall below 0x20.
    const bool printable = std::none_of(request.author.begin(), request.author.end(),
                                        [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (count == 0 || count > max_author_characters || !printable)
        refuse("le nom présenté aux autres juristes doit compter de 1 à 80 caractères.");
    shared::ServerSettings settings{.host = request.host,
                                    .port = static_cast<std::uint16_t>(request.port),
                                    .database = request.database,
                                    .user = request.user,
                                    .password = request.password,
                                    .transport = shared::Transport::verified_tls,
                                    .ca_file = request.ca_file};
    shared::check_settings(settings);
    return settings;
}

// The password is left out on purpose. start and status read these member names back, so a change
// of name must be made there too.
Json settings_text(const JoinRequest& request, const std::string& client_id) {
    return {{"host", request.host},         {"port", request.port},     {"database", request.database},
            {"user", request.user},         {"caFile", request.ca_file}, {"author", request.author},
            {"clientId", client_id}};
}

// Keys without the "r:" prefix are not records: "cnt", "meta" and "r:a" together count 1.
std::size_t record_count(const std::map<std::string, std::string>& entries) {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& entry) { return entry.first.starts_with("r:"); }));
}

// The local batch that makes the store hold what the server holds.
std::string batch_taking(const shared::JoinedDepartment& department, const std::map<std::string, std::string>& local,
                         std::uint64_t seq) {
    // Example at seq 4: the server holds a=1 and a deleted b, the store holds b and c. The batch
    // puts a, deletes b and c, and carries seq 5 on base 4. Values are JSON text already and go in
    // as they are; the keys are quoted.
    std::string put, del;
    for (const auto& [key, entry] : department.entries) {
        if (!entry.value) continue;
        (put += put.empty() ? "" : ",") += store::json_quote(key) + ":" + *entry.value;
    }
    for (const auto& [key, value] : local) {
        const auto found = department.entries.find(key);
        if (found == department.entries.end() || !found->second.value)
            (del += del.empty() ? "" : ",") += store::json_quote(key);
    }
    return R"({"seq":)" + std::to_string(seq + 1) + R"(,"base":)" + std::to_string(seq) + R"(,"put":{)" + put +
           R"(},"del":[)" + del + "]}";
}

// The changes of a records_commit batch: key -> new JSON text, nullopt when deleted.
// nullopt when the batch cannot be read: the store then refuses it with its own reason.
std::optional<std::pair<std::uint64_t, shared::LocalChanges>> batch_changes(std::string_view batch_text) {
    // Checking the whole text first means the member scan below meets well-formed JSON.
    if (!nlohmann::json::accept(batch_text)) return std::nullopt;
    std::pair<std::uint64_t, shared::LocalChanges> read;
    try {
        for (const auto& member : store::json_object_members(batch_text)) {
            if (member.key == "seq") {
                read.first = nlohmann::json::parse(member.value).get<std::uint64_t>();
            } else if (member.key == "put") {
                for (const auto& entry : store::json_object_members(member.value))
                    read.second[entry.key] = std::string(entry.value);
            } else if (member.key == "del") {
                for (const auto& key : nlohmann::json::parse(member.value)) read.second[key.get<std::string>()] = std::nullopt;
            }
        }
    } catch (const std::exception&) {
        // Well-formed JSON of the wrong shape ends here too, for instance a number in "del".
        return std::nullopt;
    }
    return read;
}

}  // namespace

// A running shared profile: the settings as saved, from which status answers without reading the
// file again, and the synchronisation that owns its connection details.
struct SharedProfiles::Joined {
    Json settings;
    std::unique_ptr<shared::ProfileSync> sync;
};

SharedProfiles::SharedProfiles(const KeyVault* keys, shared::SyncEvents events)
    : keys_(keys), events_(std::move(events)) {
    // Calling an empty std::function throws, so a missing listener becomes one that does nothing.
    if (!events_) events_ = [](const Json&) {};
}

// Defined here because Joined and ProfileSync are incomplete in the header, and unique_ptr needs
// the whole type to delete it.
SharedProfiles::~SharedProfiles() = default;

// Expects a profile that is not in joined_ yet: emplace would keep the old entry and drop the
// synchronisation just built.
SharedProfiles::Joined& SharedProfiles::start(store::StoreSession& session, std::string_view profile_id,
                                              const Json& server) {
    // Stays empty when there is no vault, no entry or a failed read; the start goes on in all
    // three cases.
    std::string password;
    try {
        if (keys_) password = keys_->read(vault_service(profile_id)).value_or("");
    } catch (const std::exception&) {
        // Without its password the server refuses us: the profile shows offline, its changes queued.
    }
    shared::ServerSettings connection{.host = server.at("host").get<std::string>(),
                                      .port = server.at("port").get<std::uint16_t>(),
                                      .database = server.at("database").get<std::string>(),
                                      .user = server.at("user").get<std::string>(),
                                      .password = std::move(password),
                                      .transport = shared::Transport::verified_tls,
                                      .ca_file = server.at("caFile").get<std::string>()};
    // The journal is opened on the store's present number and entries, which is why join commits
    // the server's records before it gets here.
    auto journal = std::make_shared<shared::SyncJournal>(session.profile_folder(profile_id),
                                                         session.records_seq(profile_id),
                                                         session.records_entries(profile_id));
    auto joined = std::make_unique<Joined>();
    joined->settings = server;
    joined->sync = std::make_unique<shared::ProfileSync>(
        std::string(profile_id), std::move(connection),
        shared::SharedIdentity{server.at("author").get<std::string>(), server.at("clientId").get<std::string>()},
        std::move(journal), events_);
    return *joined_.emplace(std::string(profile_id), std::move(joined)).first->second;
}

SharedProfiles::Joined* SharedProfiles::joined(store::StoreSession& session, std::string_view profile_id) {
    if (const auto found = joined_.find(profile_id); found != joined_.end()) return found->second.get();
    // Spares private profiles a look at the disk on every commit. join has to erase the id again,
    // or its new settings file would go unseen.
    if (not_shared_.contains(profile_id)) return nullptr;
    const fs::path file = session.profile_folder(profile_id) / settings_name;
    if (!fs::exists(file)) {
        not_shared_.emplace(profile_id);
        return nullptr;
    }
    // A damaged file throws here and the profile is not noted as private, so the next call reads
    // the file again.
    return &start(session, profile_id, Json::parse(store::read_file(file)));
}

Json SharedProfiles::join(store::StoreSession& session, const JoinRequest& request) {
    const auto settings = server_settings(request);
    if (!keys_)
        throw std::runtime_error("Partage impossible : aucun trousseau de mots de passe n'est disponible sur ce poste.");
    // This lookup also notes a private profile in not_shared_, hence the erase near the end.
    if (const auto* already = joined(session, request.profile_id))
        throw std::runtime_error("Ce profil est déjà partagé avec le serveur « " +
                                 already->settings.at("host").get<std::string>() + " ».");
    // A copy, since the commit below changes what the store holds.
    const auto local = session.records_entries(request.profile_id);
    // Joining makes the store match the server and deletes keys the server lacks, so records
    // already here would be lost. Creating goes the other way and starts from them.
    if (!request.create && record_count(local) > 0)
        throw std::runtime_error("Ce profil contient déjà des dossiers : rejoignez le service depuis un nouveau profil.");

    const std::string client_id = store::new_uuid_v4();
    const auto department = shared::join_department(settings, request.author, client_id, request.create, local);

    // The server has said all it had to: now the local side, undone as a whole on failure.
    const fs::path folder = session.profile_folder(request.profile_id);
    const std::string service = vault_service(request.profile_id);
    // Outside the try: if the vault refuses the password, nothing local has changed and there is
    // nothing to undo.
    keys_->write(service, request.password);
    try {
        // No batch when creating, as the local entries are the starting point, nor when both sides
        // are empty, where it would only raise the number.
        if (!request.create && !(department.entries.empty() && local.empty()))
            session.records_commit(request.profile_id,
                                   batch_taking(department, local, session.records_seq(request.profile_id)));
        std::map<std::string, std::int64_t> versions;
        // Deleted entries keep their version here, although the batch above puts no value for
        // them.
        for (const auto& [key, entry] : department.entries) versions[key] = entry.version;
        shared::SyncJournal::begin(folder, versions, department.last_seq);
        store::replace_file(folder / settings_name, settings_text(request, client_id).dump());
    } catch (...) {
        keys_->remove(service);
        // The error_code form of remove does not throw, so the first failure is the one rethrown.
        std::error_code ignored;
        for (const auto& name : {shared::SyncJournal::state_name, shared::SyncJournal::outbox_name})
            fs::remove(folder / name, ignored);
        throw;
    }
    not_shared_.erase(request.profile_id);
    // Starts the synchronisation now instead of at the next use; the erase above must come first.
    joined(session, request.profile_id);
    return {{"joined", true}, {"records", record_count(session.records_entries(request.profile_id))}};
}

// A private profile answers JSON null. The server member reads host:port/database, such as
// "srv:5432/droit".
Json SharedProfiles::status(store::StoreSession& session, std::string_view profile_id) {
    auto* profile = joined(session, profile_id);
    if (!profile) return nullptr;
    const auto& settings = profile->settings;
    return {{"online", profile->sync->online()},
            {"pending", profile->sync->journal().pending()},
            {"author", settings.at("author")},
            {"server", settings.at("host").get<std::string>() + ":" + std::to_string(settings.at("port").get<int>()) +
                           "/" + settings.at("database").get<std::string>()}};
}

std::uint64_t SharedProfiles::commit(store::StoreSession& session, std::string_view profile_id,
                                     std::string_view batch_text) {
    auto* profile = joined(session, profile_id);
    const auto batch = profile ? batch_changes(batch_text) : std::nullopt;
    // A private profile and an unreadable batch take the same path: the store alone accepts or
    // refuses.
    if (!batch) return session.records_commit(profile_id, batch_text);
    const auto& stored = session.records_entries(profile_id);
    const auto stored_before = [&stored](const std::string& key) {
        const auto found = stored.find(key);
        return found == stored.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    // Filled by the callback that the journal runs, because the journal's own answer says whether
    // changes were queued, not which number the store gave.
    std::uint64_t seq = 0;
    const bool queued = profile->sync->journal().record_local_commit(
        batch->first, batch->second, stored_before, [&] { seq = session.records_commit(profile_id, batch_text); });
    // Without queued changes there is no new status to announce and no work to wake the
    // synchronisation for.
    if (queued) {
        profile->sync->announce_status();
        profile->sync->wake();
    }
    return seq;
}

}  // namespace lexivo::commands
