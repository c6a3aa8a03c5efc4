#ifndef VLMKALIDOR_TESTS_CONCURRENCY_H
#define VLMKALIDOR_TESTS_CONCURRENCY_H

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace testsupport {

/// Runs `work(t)` for each t below `threadCount`, each on a thread of its
/// own, all released at the same moment, and waits for them.
inline void onThreadsAtOnce(std::size_t threadCount, const std::function<void(std::size_t)>& work)
{
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < threadCount; ++t)
    {
        threads.emplace_back([&, t] {
            while (!go.load(std::memory_order_acquire))
                std::this_thread::yield();
            work(t);
        });
    }
    go.store(true, std::memory_order_release);
    for (std::thread& thread : threads)
        thread.join();
}

/// Runs `work` on several threads released at the same moment and counts
/// the calls that returned false.
inline int failuresOnThreads(const std::function<bool()>& work)
{
    constexpr int callsPerThread = 200;
    std::atomic<int> failures{0};
    onThreadsAtOnce(8, [&](std::size_t) {
        for (int call = 0; call < callsPerThread; ++call)
        {
            if (!work())
                failures.fetch_add(1);
        }
    });
    return failures.load();
}

} // namespace testsupport

#endif
