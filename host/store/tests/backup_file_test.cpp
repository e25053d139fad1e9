/*
 * Writes backups whose text holds markers in place of attachment data and checks that each marker
 * becomes the base64 of the blob it names. The fixture sets up a blob folder and a target path;
 * tests put blobs there, call write_backup and read the target back. On a refusal the target must
 * not exist at all, so a caller never finds a half-written backup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "store/backup_file.hpp"
#include "store/base64.hpp"
#include "store/error.hpp"
#include "temp_data_home.hpp"

namespace {
using lexivo::store::StoreError;
using lexivo::store::encode_base64;
using lexivo::store::write_backup;
using lexivo::testing::read_text;
using lexivo::testing::write_text;
namespace fs = std::filesystem;

// A marker is this prefix, the blob's id and a closing "@@". The part between the colons is 16
// lowercase hex digits; the refusal cases below vary exactly that.
const std::string kPrefix = "@@lx-blob:0123456789abcdef:";

class BackupFile : public ::testing::Test {
protected:
    // Declared first because the two paths below are initialised from it, and members are
    // initialised in declaration order.
    lexivo::testing::TempDataHome home;
    fs::path blobs = home.root() / "blobs";
    fs::path target = home.root() / "lx-backup-2026-12-16.json";
    void SetUp() override { fs::create_directories(blobs); }
};

TEST_F(BackupFile, MarkersBecomeTheBlobsBase64AcrossSlicesAndTheRestIsWrittenAsGiven) {
    // Longer than one read slice (3 MiB), with a length that leaves a partial group at the end.
    std::string large(3 * 1024 * 1024 + 2, '\0');
    // The pattern repeats every 251 bytes, which does not divide 3 MiB, so a slice written twice
    // or out of order would change the base64.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 7919) % 251);
    write_text(blobs / "pj-1", "%PDF-1.7");
    write_text(blobs / "pj-2", large);
    write_text(blobs / "empty", "");
    const std::string text = R"({"db":{"lit":[{"obj":"Contrefaçon « Ève »","attachments":[{"id":"pj-1","data":"data:application/pdf;base64,)" +
                             kPrefix + R"(pj-1@@"},{"id":"pj-2","data":"data:application/pdf;base64,)" + kPrefix +
                             R"(pj-2@@"},{"id":"e","data":"data:text/plain;base64,)" + kPrefix + R"(empty@@"}]}]}})";

    write_backup(target, text, kPrefix, blobs);

    const auto written = nlohmann::json::parse(read_text(target));
    const auto& items = written["db"]["lit"][0]["attachments"];
    EXPECT_EQ(written["db"]["lit"][0]["obj"], "Contrefaçon « Ève »");
    EXPECT_EQ(items[0]["data"], "data:application/pdf;base64," + encode_base64("%PDF-1.7"));
    EXPECT_EQ(items[1]["data"], "data:application/pdf;base64," + encode_base64(large));
    // An empty blob is valid: its marker disappears and nothing takes its place.
    EXPECT_EQ(items[2]["data"], "data:text/plain;base64,");

    // The second text is far shorter than the first and has no marker, so this shows both a full
    // replacement of the target and a plain pass-through.
    write_backup(target, R"({"db":{"lit":[]}})", kPrefix, blobs);
    EXPECT_EQ(read_text(target), R"({"db":{"lit":[]}})");
}

TEST_F(BackupFile, ABadMarkerOrAMissingBlobFailsAndLeavesNoFile) {
    write_text(blobs / "pj-1", "%PDF-1.7");
    // This file really exists beside the blob folder, so the "../secret" case must fail because of
    // the id, not because nothing is found.
    write_text(home.root() / "secret", "hors du magasin");
    struct Case {
        std::string prefix, text;
    };
    // Blob "pj-1" exists, so the first two cases can fail only because of their prefix.
    const Case cases[] = {
        {"@@lx-blob:0123:", R"(["@@lx-blob:0123:pj-1@@"])"},                                    // nonce too short
        {"@@lx-blob:0123456789ABCDEF:", R"(["@@lx-blob:0123456789ABCDEF:pj-1@@"])"},            // not lowercase hex
        {"", R"(["pj-1"])"},
        {kPrefix, R"([")" + kPrefix + R"(pj-9@@"])"},                                           // no such blob
        {kPrefix, R"([")" + kPrefix + R"(../secret@@"])"},                                      // outside the store
        {kPrefix, R"([")" + kPrefix + R"(pj-1"])"},                                             // never closed
    };
    for (const auto& c : cases) {
        EXPECT_THROW(write_backup(target, c.text, c.prefix, blobs), StoreError) << c.prefix << " " << c.text;
        EXPECT_FALSE(fs::exists(target)) << c.text;
    }
}

}  // namespace
