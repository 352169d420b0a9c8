#pragma once

#include "ffgl/LibraryThread.h"
#include "plugin/FaderReading.h"
#include "plugin/ParameterHistory.h"
#include "setup/SettledChange.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

/** The host's setup as the effect follows it while the host runs.

    One reading of the setup per process (FaderReading, the fader screens with their slices'
    triangles) is kept with the identity of the files it came from, and every new plug-in object
    takes it while the files keep that identity, so that it reads no file and builds nothing. A
    reading made for a new object builds no triangles: the first instance builds them when it
    needs them, or, when instances already run, the worker does, and frames go on drawing the
    reading before until they are built.
    Frames look at the files' identities now and then, without opening them; a change that has
    stayed for one more look is read on a thread of the library's own, and a complete reading then
    replaces the one in use, which every instance takes at its next frame. A reading that meets a
    file in transit (the setup or its preset missing, refused, malformed, half written or empty)
    replaces nothing; the next change is read again.

    The first reading put in use is the registered one: its fader screens give the parameters
    of every plug-in object for as long as the live setup lives, the host's session. Each reading
    put in use after it says what each parameter is now (ParameterTable), following the table of
    the reading it replaces (ParameterHistory), so that a spare a slice took stays that slice's in
    every instance; and what the host's log is to be told of it (FaderReading::news), after what
    the reading it replaces had to tell when no instance told it.

    Frames never wait: they look at the files only when no one else holds the state, and take
    the reading in use with one atomic load.
*/
class LiveSetup
{
public:
    /** The one live setup of the process, made for the first object that asks and gone with the
        last that holds it; frames look at the files at most every 250 ms. */
    static std::shared_ptr<LiveSetup> get();

    explicit LiveSetup(std::chrono::nanoseconds intervalBetweenChecks);
    /** Stops the worker. */
    ~LiveSetup();
    LiveSetup(const LiveSetup&) = delete;
    LiveSetup& operator=(const LiveSetup&) = delete;

    /** For a new plug-in object, on the host's thread: the reading in use when the files are as
        it or the last reading met them; otherwise a reading made now, in use from now on when it
        is complete. Never null. Reads files: never for frames. */
    std::shared_ptr<const FaderReading> readingForNewObject();

    /** The reading whose fader screens give the parameters; null until an object took a reading.
        Not for frames. */
    std::shared_ptr<const FaderReading> registered() const;

    /** The reading in use, with one atomic load; never null once an object has taken one. */
    std::shared_ptr<const FaderReading> current() const;

    /** For frames: at most once per interval in the whole process, looks at the files'
        identities, and hands a change that has stayed the same since the look before to the
        worker, which it starts if need be; the worker builds the triangles of the reading in use
        as well when they are not built. Never waits and allocates nothing, but for starting the
        worker. */
    void checkForChanges();

    /** Marks an instance that runs frames for its lifetime. No worker runs while there is none:
        when the last one ends, the worker is stopped and joined. */
    class Follower
    {
    public:
        explicit Follower(std::shared_ptr<LiveSetup> setup);
        ~Follower();
        Follower(const Follower&) = delete;
        Follower& operator=(const Follower&) = delete;

    private:
        std::shared_ptr<LiveSetup> live;
    };

private:
    /** The setup file and the preset it names, as a reading met them or as they are now. */
    struct Identity
    {
        FileIdentity setupFile;
        FileIdentity preset; ///< missing when no preset is looked for

        bool operator==(const Identity& other) const
        {
            return setupFile == other.setupFile && preset == other.preset;
        }
        bool operator!=(const Identity& other) const { return !(*this == other); }
    };

    /** Where to look for the files of a reading, made once per reading. */
    struct WatchedPaths
    {
        HostFile::SystemPath setupFile;
        HostFile::SystemPath preset;
        bool hasPreset = false;
    };

    static Identity identityOf(const SetupReading& reading);
    static WatchedPaths watchedPathsOf(const SetupReading& reading);
    Identity lookAtFiles() const;

    /** Reads the setup now, beside the reading in use; builds no triangles. */
    std::shared_ptr<FaderReading> read() const;

    /** Takes a reading just made, with the state held: it is what the files are now; it is in
        use when it is complete or when there is none, with what each parameter is in it. The
        reading it replaces is kept until no instance holds it, so that no frame frees one. */
    void offer(std::shared_ptr<FaderReading> reading);

    /** Sets the request for the worker, which it starts if need be; with the state held. */
    void ask(bool& request);

    /** The worker's loop: reads and builds the triangles whenever a settled change is handed to
        it, and builds those of the reading in use when asked, until stopped. */
    void work();
    /** Builds the triangles of the reading in use, with the state held but while building. */
    void buildTrianglesInUse(std::unique_lock<std::mutex>& lock);
    void stopWorker();

    const std::int64_t checkNanoseconds;
    std::atomic<std::int64_t> nextCheck{0};
    std::shared_ptr<const FaderReading> inUse; ///< only through std::atomic_load and _store

    std::mutex stopMutex; ///< held while the worker is stopped, so that one stops it at a time
    mutable std::mutex stateMutex; ///< guards what follows; frames only try it
    std::condition_variable wake;
    WatchedPaths watched;
    std::shared_ptr<const FaderReading> firstInUse; ///< the registered reading
    ParameterHistory parameters; ///< what each parameter is, in the readings put in use
    /** Readings once in use that instances may still hold; each is freed here, at a later offer,
        once this is the last holder, never by the frame that lets go of it. */
    std::vector<std::shared_ptr<const FaderReading>> retired;
    SettledChange<Identity> change{Identity{}};
    bool readRequested = false;
    bool buildRequested = false;
    bool reading = false;
    bool stopping = false;
    int followers = 0;
    ffgl::LibraryThread worker;
};
