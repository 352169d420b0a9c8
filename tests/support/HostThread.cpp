/*
 * Runs a function on a new pthread with a chosen stack size while the caller waits on a condition
 * variable. Both sides share a heap-allocated record, which the caller deletes once the thread is
 * joined, or at once if it never started.
 */
#include "tests/support/HostThread.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include <pthread.h>

namespace fixtures
{
namespace
{
/** What the waiting thread and the calling thread share; outlives both when the call hangs. */
struct Call
{
    std::function<void()> function;
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
};

void* runCall(void* argument)
{
    auto& call = *static_cast<Call*>(argument);
    call.function();
    // Locked only after the function returns, so the caller's timed wait can run out while the
    // function hangs.
    const std::lock_guard<std::mutex> lock{call.mutex};
    call.done = true;
    call.returned.notify_all();
    return nullptr;
}
} // namespace

void runOnHostThread(const std::string& what, const std::function<void()>& function,
                     std::size_t stackBytes, std::chrono::seconds deadline)
{
    auto* call = new Call{function};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    const int created = pthread_create(&thread, &attributes, runCall, call);
    pthread_attr_destroy(&attributes);
    if (created != 0)
    {
        delete call;
        throw std::runtime_error("cannot start a thread for " + what);
    }

    std::unique_lock<std::mutex> lock{call->mutex};
    // The predicate covers spurious wake-ups and a call that finished before the wait began.
    if (!call->returned.wait_for(lock, deadline, [&] { return call->done; }))
    {
        std::fprintf(stderr, "%s did not return within %lld s: it hangs\n", what.c_str(),
                     static_cast<long long>(deadline.count()));
        std::fflush(stderr);
        // Ends the process without running destructors or exit handlers, which could touch what
        // the stuck thread still uses. Hence the explicit flush before it.
        std::_Exit(EXIT_FAILURE);
    }
    // Unlocked before the delete, as the lock would otherwise release a destroyed mutex; the join
    // ensures that the thread is done with it too.
    lock.unlock();
    pthread_join(thread, nullptr);
    delete call;
}
} // namespace fixtures
