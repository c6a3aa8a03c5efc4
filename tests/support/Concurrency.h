#ifndef VLMKALIDOR_TESTS_CONCURRENCY_H
#define VLMKALIDOR_TESTS_CONCURRENCY_H

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace testsupport {

/// Runs `work` on several threads released at the same moment and counts
/// the calls that returned false.
inline int failuresOnThreads(const std::function<bool()>& work)
{
    constexpr int threadCount = 8;
    constexpr int callsPerThread = 200;
    std::atomic<bool> go{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
    {
        threads.emplace_back([&] {
            while (!go.load(std::memory_order_acquire))
                std::this_thread::yield();
            for (int call = 0; call < callsPerThread; ++call)
            {
                if (!work())
                    failures.fetch_add(1);
            }
        });
    }
    go.store(true, std::memory_order_release);
    for (std::thread& thread : threads)
        thread.join();
    return failures.load();
}

} // namespace testsupport

#endif
