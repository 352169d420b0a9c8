#pragma once

#include "ffgl/LibraryThread.h"
#include "ffgl/Mutex.h"
#include "plugin/FaderReading.h"
#include "setup/SettledChange.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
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
    replaces the one in use; the worker builds its triangles, and every instance takes it at its
    next frame after that. A reading that meets a
    file in transit (the setup or its preset missing, refused, malformed, half written or empty)
    replaces nothing; the next change is read again. Nor does the worker's reading when a new
    object read the files while it read them: the new object's reading is the newer, and the show
    never goes back in time.

    The first reading put in use is the registered one: its fader screens give the parameters
    of every plug-in object for as long as the live setup lives, the host's session. Each reading
    is made whole after the one in use (nextReading::make): what each parameter is now, following
    the table of the reading it replaces, so that a spare a slice took stays that slice's in every
    instance; and what the host's log is to be told of it (FaderReading::news), after what the
    reading it replaces had to tell when no instance told it.

    Three kinds of thread call in: the host's, in any of its calls; a frame's, the host's render
    thread inside an instance's ProcessOpenGL; and the worker, the effect's own. Frames never wait
    and take no lock but one they only try: they learn that another reading is in use from its
    serial, one relaxed atomic load, and try the state's lock only then, to take the reading; the
    look at the files tries it too. No frame frees a reading: a reading once in use is freed by a
    later offer, once no instance holds it.
*/
class LiveSetup
{
public:
    /** How often the frames of the effect as a host loads it look at the files, at the most. */
    static constexpr std::chrono::milliseconds checkInterval{250};

    /** On the host's thread: the one live setup of the process, made for the first object that
        asks, with frames that look at the files at most every intervalBetweenChecks, and gone with
        the last that holds it. */
    static std::shared_ptr<LiveSetup> get(std::chrono::nanoseconds intervalBetweenChecks);

    /** On the host's thread, or a test's. */
    explicit LiveSetup(std::chrono::nanoseconds intervalBetweenChecks);
    /** On the host's thread: stops the worker. */
    ~LiveSetup();
    LiveSetup(const LiveSetup&) = delete;
    LiveSetup& operator=(const LiveSetup&) = delete;

    /** On the host's thread, for a new plug-in object: the reading in use when the files are as
        it or the last reading met them; otherwise a reading made now, in use from now on when it
        is complete. Never null. Reads files, and waits for the state. */
    std::shared_ptr<const FaderReading> readingForNewObject() EXCLUDES(stateMutex);

    /** On the host's thread: the reading whose fader screens give the parameters; null until an
        object took a reading. Waits for the state. */
    std::shared_ptr<const FaderReading> registered() const EXCLUDES(stateMutex);

    /** On the host's thread: the reading in use; never null once an object has taken one. Waits
        for the state: frames ask readingToTake() instead. */
    std::shared_ptr<const FaderReading> current() const EXCLUDES(stateMutex);

    /** On a frame's thread: the reading in use when it is another than the one held and its
        triangles are built, so that the frame only uploads them; null otherwise, or when another
        thread holds the state, for a later frame to ask again. Compares the serials with one
        relaxed atomic load and tries the state's lock only when they differ. Never waits and
        allocates nothing. */
    std::shared_ptr<const FaderReading> readingToTake(const FaderReading& held) const
        EXCLUDES(stateMutex);

    /** On a frame's thread: at most once per interval in the whole process, looks at the files'
        identities, and hands a change that has stayed the same since the look before to the
        worker, which it starts if need be; the worker builds the triangles of the reading in use
        as well when they are not built. Never waits and allocates nothing, but for starting the
        worker. */
    void checkForChanges() EXCLUDES(stateMutex);

    /** Marks an instance that runs frames for its lifetime. No worker runs while there is none:
        when the last one ends, the worker is stopped and joined. Made and ended on the host's
        thread. */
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

    /** What the state's lock guards. */
    struct State
    {
        std::shared_ptr<const FaderReading> inUse;
        /** Readings once in use that instances may still hold; each is freed here, at a later
            offer, once this is the last holder, never by the frame that lets go of it. */
        std::vector<std::shared_ptr<const FaderReading>> retired;
        WatchedPaths watched;
        SettledChange<Identity> change{Identity{}};
        bool readRequested = false;  ///< the worker is to read a settled change
        bool buildRequested = false; ///< the worker is to build the triangles of the reading in use
        bool readInProgress = false; ///< the worker reads, with the state let go
        bool stopping = false;
        int followers = 0;
    };

    static Identity identityOf(const SetupReading& reading);
    static WatchedPaths watchedPathsOf(const SetupReading& reading);
    Identity lookAtFiles() const REQUIRES(stateMutex);

    /** Takes a reading of the setup just made: it is what the files are now; the effect's reading
        of it (nextReading::make), after the one in use, is put in use when it is followed. The
        reading it replaces is kept until no instance holds it, so that no frame frees one. */
    void offer(SetupReading setup) REQUIRES(stateMutex);

    /** Asks the worker to read the change that settled; starts it if need be. */
    void askToRead() REQUIRES(stateMutex);
    /** Asks the worker to build the triangles of the reading in use; starts it if need be. */
    void askToBuildTrianglesInUse() REQUIRES(stateMutex);
    /** Starts the worker if need be and wakes it; false when it could not be started. */
    bool wakeWorker() REQUIRES(stateMutex);

    /** The worker's loop: reads and builds the triangles whenever a settled change is handed to
        it, and builds those of the reading in use when asked, until stopped. */
    void work() EXCLUDES(stateMutex);
    void stopWorker() EXCLUDES(stopMutex, stateMutex);

    const std::int64_t checkNanoseconds;
    std::atomic<std::int64_t> nextCheck{0};
    /** The serial of the reading in use (FaderReading::serial), 0 before there is one: frames
        compare it with their own reading's without taking the state. */
    std::atomic<std::uint64_t> serialInUse{0};

    ffgl::Mutex stopMutex; ///< held while the worker is stopped, so that one stops it at a time
    mutable ffgl::Mutex stateMutex; ///< frames only try it
    State state GUARDED_BY(stateMutex);
    std::condition_variable wake;
    /** Started with the state held while it is not stopping; joined by stopWorker alone, while
        it is. */
    ffgl::LibraryThread worker;
};
