/*
 * Pins down how the shared array pool rounds requests, reuses returned arrays and sheds the memory
 * of large idle ones, then how a bounded list behaves on top of a pooled array. Reuse is
 * recognised by comparing data pointers. Renting and returning go through static calls, so an
 * array given back by one test can still be idle when the next one runs.
 */
#include "core/Utils/ObjectPool/ManagedArrayPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

TEST(QKArrayPool, SplitsAtOneMebiElementAndTakesEachArrayBackWhereItCameFrom) {
    auto small = QKArrayPool<std::uint8_t>::Rent(1'048'576);
    // One element over 1,048,576 pushes the request to the next power of two, so 1,048,577 yields
    // 2,097,152.
    auto big = QKArrayPool<std::uint8_t>::Rent(1'048'577);
    EXPECT_EQ(small.size(), 1'048'576u);
    EXPECT_EQ(big.size(), 2'097'152u);
    const auto* bigData = big.data();
    QKArrayPool<std::uint8_t>::Return(std::move(big), false);
    EXPECT_EQ(QKArrayPool<std::uint8_t>::IdleCount(2'097'152), 1u);
    // A request for 1,500,000 also rounds up to 2,097,152, so the array just returned serves it.
    EXPECT_EQ(QKArrayPool<std::uint8_t>::Rent(1'500'000).data(), bigData);
    EXPECT_EQ(QKArrayPool<std::uint8_t>::Rent(4'194'304).size(), 4'194'304u) << "the record store's buffer is exact";
}

TEST(QKArrayPool, AnIdleArrayOfAMebibyteOrMoreHoldsNoMemoryTillItIsRentedAgain) {
    auto buffer = QKArrayPool<std::uint8_t>::Rent(8'388'608);
    // Filling the array with 7 marks every page, so a byte that reads otherwise after the second
    // rent belongs to a page given up meanwhile.
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{7});
    const auto* data = buffer.data();
    QKArrayPool<std::uint8_t>::Return(std::move(buffer), false);
    auto again = QKArrayPool<std::uint8_t>::Rent(8'388'608);
    ASSERT_EQ(again.data(), data) << "the pool kept the array";
    // All but the two pages at its ends, which it shares with the allocator's own records.
    EXPECT_LE(std::count(again.begin(), again.end(), std::uint8_t{7}), 2 * 4096)
        << "its pages went back while it was idle";

    auto small = QKArrayPool<std::uint8_t>::Rent(65'536);
    std::fill(small.begin(), small.end(), std::uint8_t{7});
    QKArrayPool<std::uint8_t>::Return(std::move(small), false);
    EXPECT_EQ(QKArrayPool<std::uint8_t>::Rent(65'536)[100], 7) << "a small array is kept as it was left";
}

TEST(ManagedArrayPool, IsABoundedListOverItsArray) {
    ManagedArrayPool<int> buffer(10);
    for (int i = 0; i < 10; ++i)
        buffer.Append(i);
    EXPECT_THROW(buffer.Append(10), std::out_of_range);
    EXPECT_EQ(buffer.Count(), 10);
    EXPECT_THROW(buffer[10], std::out_of_range);
    EXPECT_THROW(buffer[-1], std::out_of_range);

    auto big = ManagedArrayPool<int>::Rent64Kb();
    // Writing by index leaves the count at zero, so the first Append still lands in slot 0 and the
    // range reads 7, 8, 9.
    big[65'535] = 1;
    for (int i : {7, 8, 9})
        big.Append(i);
    EXPECT_EQ(std::vector<int>(big.begin(), big.end()), (std::vector<int>{7, 8, 9}));
    auto walk = big.GetEnumerator();
    std::vector<int> walked;
    while (walk.MoveNext())
        walked.push_back(walk.Current());
    walk.Reset();
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), 7) << "a reset walk starts again";
    // Four items are now stored, but the walk was made at three and has passed one, so two steps
    // remain.
    big.Append(10);
    EXPECT_EQ(walked, (std::vector<int>{7, 8, 9}));
    int rest = 0;
    while (walk.MoveNext())
        ++rest;
    EXPECT_EQ(rest, 2) << "a walk keeps the count it began with";
    big.Dispose();
    EXPECT_THROW(big.GetEnumerator(), std::out_of_range);
    big.Dispose();
    EXPECT_EQ(big.Array(), nullptr);
    EXPECT_THROW(big.begin(), std::out_of_range);
    EXPECT_THROW(big.Span(), std::out_of_range);
}

TEST(ManagedArrayPool, CopiesACollectionAndClearsReferencesWhenDisposed) {
    const ManagedArrayPool<int> empty(std::vector<int>{});
    EXPECT_EQ(empty.Capacity(), 0);

    auto shared = std::make_shared<int>(1);
    {
        ManagedArrayPool<std::shared_ptr<int>> buffer(std::vector{shared, shared});
        EXPECT_EQ(buffer.Count(), 2);
        // The local pointer and two slots make 3; leaving the scope has to clear both slots to get
        // back to 1.
        EXPECT_EQ(shared.use_count(), 3);
    }
    EXPECT_EQ(shared.use_count(), 1) << "a pooled array keeps no object alive";
}

} // namespace
