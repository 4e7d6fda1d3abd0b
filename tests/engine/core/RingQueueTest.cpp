/*
 * Checks the ring queue against a deque used as a model, then checks that a grown queue is reused
 * without allocating and that removed elements are released. Memory claims rest on outside counts:
 * the allocation counter before and after a stretch of work, and the use count of a shared
 * pointer.
 */
#include "engine/core/RingQueue.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace {

std::vector<int> Contents(const engine::RingQueue<int>& queue) {
    std::vector<int> seen;
    for (int value : queue) {
        seen.push_back(value);
    }
    return seen;
}

// Pushes and pops in runs that wrap the ring and make it grow twice while it holds elements
// that wrapped: it keeps first-in first-out order as a deque does.
TEST(RingQueue, KeepsTheOrderOfADequeThroughWrapsAndGrowth) {
    engine::RingQueue<int> queue;
    std::deque<int> model;
    int next = 0;
    // The sizes after each run are 3, 15, 10, 27, 32 and 0. Pushes and pops both total 86, so the
    // last run empties the queue; changing one number means rebalancing the others.
    const struct {
        int pushes;
        int pops;
    } runs[] = {{10, 7}, {12, 0}, {9, 14}, {20, 3}, {30, 25}, {5, 37}};
    for (const auto& run : runs) {
        for (int i = 0; i < run.pushes; ++i, ++next) {
            queue.push_back(next);
            model.push_back(next);
        }
        for (int i = 0; i < run.pops; ++i) {
            ASSERT_EQ(queue.front(), model.front());
            ASSERT_EQ(std::as_const(queue).front(), model.front());
            queue.pop_front();
            model.pop_front();
        }
        ASSERT_EQ(queue.size(), model.size());
        EXPECT_EQ(Contents(queue), std::vector<int>(model.begin(), model.end()));
        for (std::size_t i = 0; i < model.size(); ++i) {
            EXPECT_EQ(queue[i], model[i]) << i;
        }
    }
    EXPECT_TRUE(queue.empty());
}

TEST(RingQueue, OnceGrownPushingPoppingAndClearingAllocateNothing) {
    engine::RingQueue<int> queue;
    for (int i = 0; i < 40; ++i) {
        queue.push_back(i);
    }
    queue.clear();
    EXPECT_TRUE(queue.empty());
    // Each round leaves two elements and every tenth round clears, so at most 18 + 20 = 38 are
    // held at once, fewer than the 40 reached before the count was taken.
    const std::size_t before = test::AllocationCount();
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 20; ++i) {
            queue.emplace_back(round + i);
        }
        for (int i = 0; i < 18; ++i) {
            queue.pop_front();
        }
        if (round % 10 == 9) {
            queue.clear();
        }
    }
    EXPECT_EQ(test::AllocationCount() - before, 0u);
    queue.push_back(7);
    EXPECT_EQ(Contents(queue), (std::vector<int>{7})) << "after a clear it starts over";
}

TEST(RingQueue, PoppingAndClearingLetGoOfTheElements) {
    const auto held = std::make_shared<int>(1);
    engine::RingQueue<std::shared_ptr<int>> queue;
    queue.push_back(held);
    queue.push_back(held);
    queue.push_back(held);
    EXPECT_EQ(held.use_count(), 4);
    queue.pop_front();
    // The queue is still alive here, so the count can drop from 4 to 3 only if popping releases
    // the element itself instead of leaving a copy in its slot.
    EXPECT_EQ(held.use_count(), 3);
    queue.clear();
    EXPECT_EQ(held.use_count(), 1);
}

} // namespace
