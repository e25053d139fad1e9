// The platform-neutral decisions of the shell: which asset a request names, where an address goes.
#include <gtest/gtest.h>

#include "asset_catalog.hpp"
#include "link_policy.hpp"

namespace lexivo::shell {
namespace {

// Covers the start page, reached by an empty path, "/" or its own name, and the type chosen by
// extension. An extension without a known type, such as .bin, is expected to give
// application/octet-stream.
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
        // ASSERT stops the test here, since the lines below dereference the optional.
        ASSERT_TRUE(asset) << c.path;
        EXPECT_EQ(asset->name, c.name) << c.path;
        EXPECT_EQ(asset->mime_type, c.type) << c.path;
    }
}

TEST(AssetForPath, RefusesPathsThatLeaveTheBundle)
{
    // Covers parent and current-directory segments, empty segments in the middle or at the end,
    // and a backslash used as a separator. "/fonts/../../etc/passwd" climbs above the root, while
    // "/../index.html" would name a real asset if ".." were merely dropped.
    for (const char* path : {"/../index.html", "/fonts/../../etc/passwd", "/./index.html", "/fonts//a.woff2",
                             "/fonts/", "/fonts\\a.woff2"}) {
        EXPECT_FALSE(asset_for_path(path)) << path;
    }
}

TEST(ClassifyUri, KeepsTheAppInsideAndSendsTheRestToTheSystem)
{
    // Upper-case "HTTP" checks that case is ignored. The blob address holds a second scheme after
    // its first colon, and only the first one counts. "no-scheme" has no colon at all and is
    // refused.
    const struct { const char* uri; LinkTarget target; } cases[] = {
        {"lexivo://app/index.html", LinkTarget::InApp},
        {"about:blank", LinkTarget::InApp},
        {"blob:lexivo://app/5b1e", LinkTarget::InApp},
        {"data:application/pdf;base64,JVBE", LinkTarget::InApp},
        {"https://www.perplexity.ai/search?q=x", LinkTarget::System},
        {"HTTP://example.org", LinkTarget::System},
        {"mailto:juridique@example.org", LinkTarget::System},
        {"tel:+33100000000", LinkTarget::System},
        {"ms-copilot:?prompt=x", LinkTarget::System},
        {"file:///etc/passwd", LinkTarget::Refused},
        {"no-scheme", LinkTarget::Refused},
    };
    for (const auto& c : cases) EXPECT_EQ(classify_uri(c.uri), c.target) << c.uri;
}

}  // namespace
}  // namespace lexivo::shell
