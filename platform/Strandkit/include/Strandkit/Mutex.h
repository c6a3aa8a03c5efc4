#ifndef STRANDKIT_MUTEX_H
#define STRANDKIT_MUTEX_H

#include <mutex>

namespace Strandkit {

/// The threading layer's mutual-exclusion lock: a non-recursive mutex that is
/// locked and unlocked explicitly. This stand-in wraps std::mutex.
class Mutex
{
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() { mutex.lock(); }
    void unlock() { mutex.unlock(); }

private:
    std::mutex mutex;
};

} // namespace Strandkit

#endif
