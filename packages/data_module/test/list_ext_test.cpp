/*
 * Checks how ListExt::chunked cuts a list into consecutive sublists of at most the given size, and
 * that it throws for a size below one. Each case compares the chunk sizes first and then joins the
 * chunks again to compare the contents.
 */
#include "data_module/src/db/table/list_ext.h"

#include <gtest/gtest.h>

#include <numeric>

namespace data_module {
namespace {

std::vector<std::size_t> sizes(const std::vector<std::vector<int>>& chunks) {
    std::vector<std::size_t> result;
    for (const auto& chunk : chunks) result.push_back(chunk.size());
    return result;
}

TEST(ListExtTest, ChunkedSplitsIntoConsecutiveSublists) {
    struct Case {
        int length;
        int size;
        std::vector<std::size_t> chunks;
    };
    // The last chunk takes what is left: 2500 by 1000 gives two full chunks and one of 2500 - 2000
    // = 500.
    const Case cases[] = {
        {2500, 1000, {1000, 1000, 500}},
        {2000, 1000, {1000, 1000}},  // an exact multiple leaves no empty chunk behind
        {999, 1000, {999}},
        {0, 1000, {0}},  // an empty list gives one empty chunk
        {3, 1, {1, 1, 1}},
        {1, 1, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " by " + std::to_string(c.size));
        std::vector<int> list(static_cast<std::size_t>(c.length));
        // Numbering the elements from 0 makes each one distinct, so a lost, doubled or swapped
        // element shows in the joined list.
        std::iota(list.begin(), list.end(), 0);
        const auto chunks = ListExt::chunked(list, c.size);
        EXPECT_EQ(sizes(chunks), c.chunks);
        // nothing lost, nothing reordered
        std::vector<int> joined;
        for (const auto& chunk : chunks) joined.insert(joined.end(), chunk.begin(), chunk.end());
        EXPECT_EQ(joined, list);
    }
}

TEST(ListExtTest, ChunkedRefusesASizeBelowOne) {
    const std::vector<int> list{1, 2, 3};
    EXPECT_THROW(ListExt::chunked(list, 0), std::invalid_argument);
    EXPECT_THROW(ListExt::chunked(list, -5), std::invalid_argument);
}

}  // namespace
}  // namespace data_module
