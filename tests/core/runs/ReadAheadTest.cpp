/*
 * Exercises ReadAhead, which takes a number of items, a number of jobs and a read function, and
 * hands out each result through take. The tests ask for items from 0 upwards and use delays,
 * counters or thread ids inside the read function to make visible when and where it runs. They
 * require that results and exceptions stay with their item, that reading keeps close to the
 * caller, and that destroying the object ends the reading.
 */
#include "core/runs/ReadAhead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

using namespace formsift;

namespace {

// Item i reads as "i", except every item listed in failing, which throws "bad i".
std::string readItem(int item, const std::vector<int> &failing)
{
    // Later items finish first, so the order of the results is not the order of finishing.
    std::this_thread::sleep_for(std::chrono::microseconds((item % 4) * 200));
    for (const int f : failing) {
        if (f == item)
            throw std::runtime_error("bad " + std::to_string(item));
    }
    return std::to_string(item);
}

} // namespace

TEST(ReadAheadTest, ResultsAndFailuresComeInItemOrderWhateverTheJobs)
{
    // The first item, the last of the twenty and one in between.
    const std::vector<int> failing = {0, 7, 19};
    for (const int jobs : {1, 2, 3, 8}) {
        ReadAhead<std::string> reads(20, jobs, [&](int item) { return readItem(item, failing); });
        for (int item = 0; item < 20; ++item) {
            try {
                EXPECT_EQ(reads.take(item), std::to_string(item)) << "jobs " << jobs;
                // Reached only when take returned a value, so a failing item whose exception was
                // lost is caught here.
                EXPECT_EQ(std::count(failing.begin(), failing.end(), item), 0) << "jobs " << jobs;
            } catch (const std::runtime_error &error) {
                EXPECT_EQ(std::string(error.what()), "bad " + std::to_string(item)) << "jobs " << jobs;
            }
        }
    }
}

TEST(ReadAheadTest, ReadsOnlyAFewItemsAheadOfTheCaller)
{
    constexpr int jobs = 2;
    std::atomic<int> started{0};
    ReadAhead<int> reads(100, jobs, [&](int item) {
        ++started;
        return item;
    });
    for (int item = 0; item < 10; ++item) {
        EXPECT_EQ(reads.take(item), item);
        // Gives the threads time to run as far ahead as they will, so that an overrun shows. After
        // take(0) at most 0 + 1 + 4 = 5 reads may have begun.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The item taken, and at most twice the jobs after it.
        EXPECT_LE(started.load(), item + 1 + 2 * jobs);
    }
}

TEST(ReadAheadTest, NothingRunsOnOnceARunThatEndedEarlyHasLetItGo)
{
    std::atomic<bool> gone{false};
    std::atomic<int> readAfterwards{0};
    {
        ReadAhead<int> reads(1000, 4, [&](int item) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (gone)
                ++readAfterwards;
            return item;
        });
        EXPECT_EQ(reads.take(0), 0);
        EXPECT_EQ(reads.take(1), 1);
    }
    // Set only after the block has destroyed reads with 2 of its 1000 items taken. A read still
    // sleeping then would wake, see the flag and count itself.
    gone = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(readAfterwards.load(), 0);
}

TEST(ReadAheadTest, OneJobOrOneItemReadsOnTheCallingThreadWhenTaken)
{
    const std::thread::id caller = std::this_thread::get_id();
    for (const auto &[count, jobs] : {std::pair{3, 1}, std::pair{1, 4}}) {
        int reads = 0;
        ReadAhead<int> ahead(count, jobs, [&](int item) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            ++reads;
            return item;
        });
        // Constructing the object reads nothing, and take(0) reads item 0 alone even when two more
        // are left.
        EXPECT_EQ(reads, 0);
        EXPECT_EQ(ahead.take(0), 0);
        EXPECT_EQ(reads, 1);
    }
}
