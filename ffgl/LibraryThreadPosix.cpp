/*
 * Runs the owner's function on a std::thread, whose joinable state alone records that one was
 * started and not yet joined.
 */
#include "ffgl/LibraryThread.h"

#include <system_error>
#include <thread>

namespace ffgl
{
struct LibraryThread::Native
{
    std::thread thread;
};

LibraryThread::LibraryThread() : native(std::make_unique<Native>())
{
}

LibraryThread::~LibraryThread()
{
    // Destroying a joinable std::thread would terminate the program.
    join();
}

bool LibraryThread::isRunning() const
{
    return native->thread.joinable();
}

bool LibraryThread::start(std::function<void()> function)
{
    // Assigning over a joinable thread would terminate it too, so even a finished one must be
    // joined before the next start.
    if (isRunning())
        return false;
    try
    {
        native->thread = std::thread(
            [function = std::move(function)]
            {
                try
                {
                    function();
                }
                catch (...)
                {
                }
            });
    }
    catch (const std::system_error&)
    {
        return false;
    }
    return true;
}

void LibraryThread::join()
{
    if (native->thread.joinable())
        native->thread.join();
}
} // namespace ffgl
