#include "ffgl/LibraryThread.h"

#include "ffgl/WindowsApi.h"

#include <utility>

namespace ffgl
{
namespace
{
/** What a new thread takes with it: its function and the hold on the library it lets go last. */
struct Launch
{
    std::function<void()> function;
    HMODULE library = nullptr;
};

DWORD WINAPI runThenLetTheLibraryGo(void* parameter)
{
    HMODULE library = nullptr;
    {
        const std::unique_ptr<Launch> launch{static_cast<Launch*>(parameter)};
        library = launch->library;
        try
        {
            launch->function();
        }
        catch (...)
        {
        }
    }
    // Nothing of the library runs after this: the call does not return into it.
    FreeLibraryAndExitThread(library, 0);
    return 0;
}

/** Another hold on the library this code is part of, or null. */
HMODULE holdThisLibrary()
{
    HMODULE library = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCWSTR>(&runThenLetTheLibraryGo), &library);
    return library;
}
} // namespace

struct LibraryThread::Native
{
    HANDLE thread = nullptr;
};

LibraryThread::LibraryThread() : native(std::make_unique<Native>())
{
}

LibraryThread::~LibraryThread()
{
    if (native->thread != nullptr)
        CloseHandle(native->thread);
}

bool LibraryThread::isRunning() const
{
    return native->thread != nullptr;
}

bool LibraryThread::start(std::function<void()> function)
{
    if (isRunning())
        return false;
    auto launch = std::make_unique<Launch>(Launch{std::move(function), holdThisLibrary()});
    if (launch->library == nullptr)
        return false;
    const HMODULE library = launch->library;
    native->thread = CreateThread(nullptr, 0, runThenLetTheLibraryGo, launch.get(), 0, nullptr);
    if (native->thread == nullptr)
    {
        FreeLibrary(library);
        return false;
    }
    launch.release(); // the thread owns it now
    return true;
}

void LibraryThread::join()
{
    if (native->thread == nullptr)
        return;
    WaitForSingleObject(native->thread, INFINITE);
    CloseHandle(native->thread);
    native->thread = nullptr;
}
} // namespace ffgl
