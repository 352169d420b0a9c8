#pragma once

#include "ffgl/ThreadAnnotations.h"

#include <condition_variable>
#include <mutex>

namespace ffgl
{
/** A mutex that Clang's thread-safety analysis knows as a lock, so that fields can be marked as
    guarded by it: the standard library's own carries no such mark. It is taken through
    MutexLock. */
class CAPABILITY("mutex") Mutex
{
private:
    friend class MutexLock;
    std::mutex mutex;
};

/** Holds a Mutex, from its construction or once tryLock() succeeds, until it ends; in between it
    can let the mutex go and take it again, and wait on a condition variable with it. */
class SCOPED_CAPABILITY MutexLock
{
public:
    /** Waits for the mutex and holds it. */
    explicit MutexLock(Mutex& mutex) ACQUIRE(mutex) : lock(mutex.mutex) {}

    /** Holds nothing until tryLock(). */
    MutexLock(Mutex& mutex, std::defer_lock_t) EXCLUDES(mutex) : lock(mutex.mutex, std::defer_lock)
    {
    }

    /** Lets the mutex go, if it holds it. */
    ~MutexLock() RELEASE() {}

    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

    /** Takes the mutex if no one holds it; never waits. */
    bool tryLock() TRY_ACQUIRE(true) { return lock.try_lock(); }

    void unlock() RELEASE() { lock.unlock(); }
    void relock() ACQUIRE() { lock.lock(); }

    /** Lets the mutex go until the condition is notified (or wakes spuriously), then holds it
        again: callers test what they wait for in a loop around it. */
    void wait(std::condition_variable& condition) { condition.wait(lock); }

private:
    std::unique_lock<std::mutex> lock;
};
} // namespace ffgl
