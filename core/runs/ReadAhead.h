#pragma once

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace formsift {

// Reads the items 0 .. count-1 of a run on worker threads while the calling thread takes
// the results one by one in item order. At most `ahead` items past the one the caller
// waits for are read or being read, so that the results held stay bounded. What a read
// throws is handed to the caller when it takes that item, as if it had read it itself.
// With one job, or one item, nothing runs on another thread: take() reads the item there and
// then. No more workers start than there are items.
// The destructor stops the workers and joins them, however the run ends; a read in
// progress is finished first, and its result dropped.
template <typename Result>
class ReadAhead {
public:
    using Read = std::function<Result(int item)>;

    ReadAhead(int count, int jobs, Read read)
        : read_(std::move(read)), count_(count), ahead_(2 * jobs), slots_(threaded(count, jobs) ? std::size_t(count) : 0)
    {
        if (!threaded(count, jobs))
            return;
        const int workers = std::min(jobs, count);
        workers_.reserve(std::size_t(workers));
        for (int j = 0; j < workers; ++j)
            workers_.emplace_back([this] { work(); });
    }

    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    ~ReadAhead()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread &worker : workers_)
            worker.join();
    }

    // The result of the item, which must be the one after the item taken last (0 first).
    // Throws what reading it threw.
    Result take(int item)
    {
        if (workers_.empty())
            return read_(item);
        std::unique_lock<std::mutex> lock(mutex_);
        // Taking an item lets one more be started.
        taken_ = item;
        wake_.notify_one();
        Slot &slot = slots_[std::size_t(item)];
        waiting_ = true;
        done_.wait(lock, [&] { return slot.ready; });
        waiting_ = false;
        std::optional<Result> result = std::move(slot.result);
        const std::exception_ptr failure = slot.failure;
        // Emptied in place, so that what the slot held goes now.
        slot.ready = false;
        slot.result.reset();
        slot.failure = nullptr;
        lock.unlock();
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*result);
    }

private:
    // Whether workers read: not for one job, nor for a single item, which would gain nothing.
    static bool threaded(int count, int jobs) { return jobs > 1 && count > 1; }

    struct Slot {
        bool ready = false;
        std::optional<Result> result;
        std::exception_ptr failure;
    };

    void work()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || (next_ < count_ && next_ <= taken_ + ahead_); });
            if (stopping_)
                return;
            const int item = next_++;
            lock.unlock();
            Slot slot;
            slot.ready = true;
            try {
                slot.result.emplace(read_(item));
            } catch (...) {
                slot.failure = std::current_exception();
            }
            lock.lock();
            slots_[std::size_t(item)] = std::move(slot);
            // Only the item the caller waits for is worth waking it for.
            if (waiting_ && item == taken_)
                done_.notify_one();
        }
    }

    const Read read_;
    const int count_;
    const int ahead_;
    std::mutex mutex_;
    std::condition_variable wake_; // workers: an item may be started, or stop
    std::condition_variable done_; // the caller: an item is ready
    std::vector<Slot> slots_;
    int next_ = 0;   // the next item a worker starts
    int taken_ = 0;  // the item the caller takes or took last
    bool waiting_ = false; // the caller waits for item taken_
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace formsift
