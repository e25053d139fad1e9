// The entries every add touches, merged when two lawyers changed them at once.
#include <gtest/gtest.h>

#include "shared/entry_merge.hpp"

namespace lexivo::shared {
namespace {

// Each row gives the common ancestor, the two edited versions and the exact text expected. Lists
// keep the server's order, then take the local additions: from ["a"], local ["a","m"] and server
// ["a","d"] give ["a","d","m"]. An id of the base that one side lacks is dropped from an "o:"
// list, whereas "meta" keeps "soc" although the local side lacks it. Without a base, every id
// counts as added.
TEST(SharedEntryMerge, KeepsBothLawyersAddsAndRemovals) {
    const struct {
        const char* name;
        const char* key;
        std::optional<std::string> base, local, server;
        const char* merged;
    } cases[] = {
        {"both added to an order list", "o:lit", R"(["a"])", R"(["a","m"])", R"(["a","d"])", R"(["a","d","m"])"},
        {"local removal kept, other's add kept", "o:lit", R"(["a","b"])", R"(["b","m"])", R"(["a","b","d"])",
         R"(["b","d","m"])"},
        {"the other's removal is not undone", "o:lit", R"(["a","b"])", R"(["a","b","m"])", R"(["b"])", R"(["b","m"])"},
        {"an id added by both appears once", "o:lit", R"([])", R"(["x"])", R"(["x"])", R"(["x"])"},
        {"a list new on both sides", "o:soc", std::nullopt, R"(["m"])", R"(["d"])", R"(["d","m"])"},
        {"counters take the highest of each", "cnt", R"({"l":2,"c":1})", R"({"l":3,"c":1,"k":4})",
         R"({"l":5,"c":1,"s":2})", R"({"l":5,"c":1,"s":2,"k":4})"},
        {"the member list is the union", "meta", R"(["soc"])", R"(["lit"])", R"(["soc","ctr"])",
         R"(["soc","ctr","lit"])"},
        {"non-ASCII kept in the store's form", "meta", std::nullopt, R"(["é"])", R"([])", R"(["\u00e9"])"},
    };
    for (const auto& c : cases) EXPECT_EQ(merge_entry(c.key, c.base, c.local, c.server), c.merged) << c.name;
}

TEST(SharedEntryMerge, OnlyTheEntriesEveryAddTouchesAreMerged) {
    // "cnt" and "meta" are whole names, while the order lists go by their "o:" prefix; "order"
    // shows that the colon counts.
    for (const char* key : {"cnt", "meta", "o:lit", "o:_notes"}) EXPECT_TRUE(is_merged_entry(key)) << key;
    for (const char* key : {"r:abc", "m:_journal", "counter", "order"}) EXPECT_FALSE(is_merged_entry(key)) << key;
}

}  // namespace
}  // namespace lexivo::shared
