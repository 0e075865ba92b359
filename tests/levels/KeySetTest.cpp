#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "levels/KeySet.h"

namespace {

using levels::KeySet;

// Adds `keys` as one batch; the indices InsertAll reports as new.
std::vector<uint32_t> Add(KeySet& set, const std::vector<uint64_t>& keys) {
    std::vector<uint32_t> fresh(keys.size() + 1);
    set.MakeRoom(keys.size());
    fresh.resize(set.InsertAll(keys.data(), keys.size(), fresh.data()));
    return fresh;
}

// Keys as the search makes them: offsets in three-bit fields, neighbours one field apart.
uint64_t Position(uint64_t n) {
    uint64_t key = 0;
    for (int b = 0; n != 0; ++b, n /= 7) key |= (n % 7) << (3 * b);
    return key;
}

TEST(KeySet, ReportsOnlyKeysNotSeenBefore) {
    KeySet set;
    set.Clear(54);
    // Repeats inside a batch count once, at their first place; zero is a key like any other.
    EXPECT_EQ(Add(set, {5, 0, 5, 7, 0}), (std::vector<uint32_t>{0, 1, 3}));
    EXPECT_EQ(Add(set, {7, 9, 5}), (std::vector<uint32_t>{1}));
    EXPECT_EQ(set.Size(), 4u);
}

TEST(KeySet, KeepsEveryKeyAsItWidens) {
    KeySet set;
    set.Clear(54);
    const size_t count = KeySet::FIRST_CAPACITY;  // four times what the first part holds
    std::vector<uint64_t> batch;
    for (uint64_t n = 0; n < count; ++n) {
        batch.push_back(Position(n));
        if (batch.size() == 100 || n + 1 == count) {
            EXPECT_EQ(Add(set, batch).size(), batch.size());
            batch.clear();
        }
    }
    EXPECT_GT(set.Capacity(), KeySet::FIRST_CAPACITY);
    EXPECT_LE(set.Size() * 4, set.Capacity());
    for (uint64_t n = 0; n < count; n += 97) EXPECT_TRUE(Add(set, {Position(n)}).empty()) << n;
    EXPECT_EQ(set.Size(), count);
}

TEST(KeySet, ClearForgetsSmallAndLargeSets) {
    for (const size_t count : {size_t{3}, KeySet::FIRST_CAPACITY / 2}) {
        KeySet set;
        set.Clear(54);
        std::vector<uint64_t> keys;
        for (uint64_t n = 0; n < count; ++n) keys.push_back(Position(n));
        for (size_t i = 0; i < keys.size(); i += 1000)
            Add(set,
                std::vector<uint64_t>(keys.begin() + static_cast<std::ptrdiff_t>(i),
                                      keys.begin() + static_cast<std::ptrdiff_t>(std::min(i + 1000, count))));
        set.Clear(54);
        EXPECT_EQ(set.Size(), 0u);
        EXPECT_EQ(set.Capacity(), KeySet::FIRST_CAPACITY);
        EXPECT_EQ(Add(set, {keys.front(), keys.back()}).size(), keys.size() == 1 ? 1u : 2u) << count;
    }
}

// A search forgets the ones before it however the slots are told apart: by search number
// (kept in the bits above 54-bit keys, which run out after 1,023 searches) or, for wider
// keys, by emptying the slots.
TEST(KeySet, EachSearchStartsEmpty) {
    for (const int bits : {20, 54, 63}) {
        KeySet set;
        const uint64_t wide = (uint64_t{1} << (bits - 1)) | 5;
        for (int search = 0; search < 1100; ++search) {
            set.Clear(bits);
            ASSERT_EQ(Add(set, {wide, 5}).size(), 2u) << bits << " bits, search " << search;
            ASSERT_TRUE(Add(set, {5, wide}).empty());
        }
    }
}

}  // namespace
