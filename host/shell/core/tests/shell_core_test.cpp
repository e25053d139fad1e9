// The platform-neutral decisions of the shell: which asset a request names, where an address goes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

#include <filesystem>

#include "asset_catalog.hpp"
#include "instance_lock.hpp"
#include "invoke_protocol.hpp"
#include "link_policy.hpp"

namespace lexivo::shell {
namespace {

// Only names are examined, so no bundle is needed here. "/notes.bin" has an ending absent from the
// table and gets the fallback type.
TEST(AssetForPath, NamesEmbeddedFilesWithTheirType)
{
    const struct { const char* path; const char* name; const char* type; } cases[] = {
        {"", "index.html", "text/html"},
        {"/", "index.html", "text/html"},
        {"/index.html", "index.html", "text/html"},
        {"/bridge.js", "bridge.js", "text/javascript"},
        {"/fonts/source-sans-3-latin-400-normal.woff2", "fonts/source-sans-3-latin-400-normal.woff2", "font/woff2"},
        {"/notes.bin", "notes.bin", "application/octet-stream"},
    };
    for (const auto& c : cases) {
        const auto asset = asset_for_path(c.path);
        // An assertion, because the next lines dereference the optional.
        ASSERT_TRUE(asset) << c.path;
        EXPECT_EQ(asset->name, c.name) << c.path;
        EXPECT_EQ(asset->mime_type, c.type) << c.path;
    }
}

// The paths cover "..", ".", an empty segment in the middle, one at the end, and a backslash.
// Nothing is normalised: "/fonts/../../etc/passwd" is refused at its second segment, wherever the
// whole would lead.
TEST(AssetForPath, RefusesPathsThatLeaveTheBundle)
{
    for (const char* path : {"/../index.html", "/fonts/../../etc/passwd", "/./index.html", "/fonts//a.woff2",
                             "/fonts/", "/fonts\\a.woff2"}) {
        EXPECT_FALSE(asset_for_path(path)) << path;
    }
}

TEST(ClassifyUri, KeepsTheAppInsideAndSendsTheRestToTheSystem)
{
    const struct { const char* uri; LinkTarget target; } cases[] = {
        {"lexivo://app/index.html", LinkTarget::InApp},
        {"about:blank", LinkTarget::InApp},
        {"blob:lexivo://app/5b1e", LinkTarget::InApp},
        {"data:application/pdf;base64,JVBE", LinkTarget::InApp},
        {"https://www.perplexity.ai/search?q=x", LinkTarget::System},
        {"HTTP://example.org", LinkTarget::System},
        {"mailto:juridique@example.org", LinkTarget::System},
        {"tel:+33100000000", LinkTarget::System},
        {"file:///etc/passwd", LinkTarget::Refused},
        {"no-scheme", LinkTarget::Refused},
        // Only web, mail and telephone addresses reach the system's handlers.
        {"smb://serveur/partage/contrat.pdf", LinkTarget::Refused},
        {"ssh://root@serveur", LinkTarget::Refused},
        {"ms-copilot:?prompt=x", LinkTarget::Refused},
        {"vscode://file/etc/passwd", LinkTarget::Refused},
        {"httpx://example.org", LinkTarget::Refused},
    };
    for (const auto& c : cases) EXPECT_EQ(classify_uri(c.uri), c.target) << c.uri;
}

// Narrower than classify_uri: about, blob and data addresses are InApp there, yet may not replace
// the document in the main frame.
TEST(MainFrameMayShow, OnlyTheApplicationsOwnScheme)
{
    for (const char* uri : {"lexivo://app/index.html", "LEXIVO://app/"}) EXPECT_TRUE(main_frame_may_show(uri)) << uri;
    for (const char* uri : {"about:blank", "blob:lexivo://app/5b1e", "data:text/html,<p>x", "https://example.org",
                            "file:///tmp/x.html", ""})
        EXPECT_FALSE(main_frame_may_show(uri)) << uri;
}

TEST(InvokeProtocol, OnlyCallsCarryingTheDocumentsKeyAreRun)
{
    const std::string key = new_invoke_key();
    EXPECT_EQ(key.size(), 32u);
    // Each key is made of four random words, so two equal ones are too unlikely to upset this
    // check.
    EXPECT_NE(key, new_invoke_key());
    // The script has to carry the same key that refuse_invoke compares with.
    EXPECT_NE(invoke_entry_script(key).find(key), std::string::npos);

    // The command and its arguments play no part in the decision; a call that is present and has
    // the right key passes.
    EXPECT_EQ(refuse_invoke(InvokeCall{"blob_list", {{"profileId", "p1"}}, key}, key), std::nullopt);
    for (const char* other : {"", "0123", "not-the-key"}) {
        const auto refusal = refuse_invoke(InvokeCall{"open_in_explorer", {{"path", "/"}}, other}, key);
        ASSERT_TRUE(refusal) << other;
        EXPECT_EQ(*refusal, "Invoke refused: only the application's own document may call the host");
    }
    // A malformed call is tested for before the key, so it gets a message of its own.
    EXPECT_EQ(refuse_invoke(std::nullopt, key), "Invalid invoke call: the command name must be a string");
}

// Goes through the three kinds of reply: text, value and failure. The text here looks like JSON on
// purpose: it must come back unchanged, with is_string telling it apart from a dumped value.
TEST(InvokeProtocol, AnswersCarryTextResultsAsTheStringItself)
{
    commands::Reply text;
    text.ok = true;
    text.text = R"({"seq":3,"entries":{"cnt":{"s":1}}})";
    const InvokeAnswer as_string = invoke_answer(text);
    EXPECT_TRUE(as_string.is_string);
    EXPECT_EQ(as_string.text, R"({"seq":3,"entries":{"cnt":{"s":1}}})");

    commands::Reply value;
    // No text is set, so value is dumped in compact form, without spaces. invoke_answer takes its
    // reply by value, which lets the same one be passed twice below.
    value.ok = true;
    value.value = {{"seq", 4}};
    EXPECT_EQ(invoke_answer(value).text, R"({"seq":4})");
    EXPECT_FALSE(invoke_answer(value).is_string);

    // ok is left alone here: the test relies on a new Reply not being ok.
    commands::Reply failure;
    failure.error = "Blob not found: pj-1";
    const auto answer = invoke_answer(failure);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, "Blob not found: pj-1");
}

// flock ties the lock to each separate open of the file, so two InstanceLock objects in one
// process compete just as two programs would.
TEST(InstanceLock, ASecondHolderOfTheSameDataDirectoryIsRefusedUntilTheFirstEnds)
{
    // An array rather than a pointer to a literal, because mkdtemp writes the final name into it.
    char pattern[] = "/tmp/lexivo-lock-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    {
        const InstanceLock first(dir / "lexivo.lock");
        EXPECT_TRUE(first.held());
        // A lock already taken is no exception: the constructor succeeds and held() tells the
        // outcome.
        const InstanceLock second(dir / "lexivo.lock");
        EXPECT_FALSE(second.held());
    }
    // The end of the scope above closed the first descriptor and so released the lock. The lock
    // file itself is still there, which shows that its mere presence blocks nobody.
    const InstanceLock after(dir / "lexivo.lock");
    EXPECT_TRUE(after.held());
    EXPECT_EQ(instance_socket_path(dir), dir / "lexivo.sock");
    // The lock file is still open in `after`; an open file can be unlinked, and the destructor
    // then just closes the descriptor.
    std::filesystem::remove_all(dir);
}

TEST(InstanceLock, OnlyAFolderThatCannotBeWrittenOpensReadOnly)
{
    // These are the errors that let the program open read-only, so an errno added to
    // folder_cannot_be_written belongs in this list too.
    for (const int error : {EROFS, ENOSPC, EDQUOT, EACCES, EPERM}) EXPECT_TRUE(folder_cannot_be_written(error)) << error;
    // Anything else is a fault of its own, reported as the program's failure.
    for (const int error : {0, ENOENT, EIO, EMFILE, ENAMETOOLONG, ENOTDIR}) EXPECT_FALSE(folder_cannot_be_written(error)) << error;
}

}  // namespace
}  // namespace lexivo::shell
