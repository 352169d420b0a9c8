#pragma once

#include <functional>
#include <memory>

namespace ffgl
{
/** A thread of the plug-in library's own, which runs one function and is joined by its owner.

    A host may unload the library at any time after it de-initialised it, so the owner joins the
    thread before then. On Windows the thread also keeps the library loaded while it runs and lets
    it go as its very last step, so that even a host that unloads early never leaves it running
    code that is gone; and since the destructor may run inside the Windows loader's lock (as the
    library is unloaded), it never waits there: an owner that has not joined the thread by then
    lets it finish on its own.
*/
class LibraryThread
{
public:
    LibraryThread();
    /** Joins a thread still running, except on Windows (see above). */
    ~LibraryThread();
    LibraryThread(const LibraryThread&) = delete;
    LibraryThread& operator=(const LibraryThread&) = delete;

    /** Whether a thread was started and not yet joined. */
    bool isRunning() const;

    /** Runs the function on a new thread, when none is running; false when none could be made.
        An exception the function lets out ends it quietly. */
    bool start(std::function<void()> function);

    /** Waits until the function has returned; at once when no thread is running. */
    void join();

private:
    struct Native;
    std::unique_ptr<Native> native;
};
} // namespace ffgl
