// What following the setup while the host runs costs a frame, and how soon a change shows: the
// look at the host's files that frames take now and then, frames while the worker reads a very
// large setup, the frame that takes a new reading, the frame that takes one in which added slices
// take every spare fader, and the time from a completed write to the first frame that shows it.

#include "bench/BenchFiles.h"
#include "bench/GLBenchmarkMain.h"
#include "bench/Measure.h"
#include "ffgl/GLObjects.h"
#include "ffgl/ScopedBindings.h"
#include "geometry/Utilities.h"
#include "host/GLImages.h"
#include "host/PluginLibrary.h"
#include "plugin/FaderReading.h"
#include "plugin/LiveSetup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using benchfiles::composition;

//==================================================================================================
// The look at the files, on the live setup itself: every call of a frame pays the check whether
// a look is due; one frame in fifteen at sixty frames a second pays the look itself.

void LookAtFiles(benchmark::State& state)
{
    const bool due = state.range(0) != 0;
    const fixtures::TemporaryHome home;
    home.writePreset("Head", benchfiles::headMapping());
    home.writeSetup({}, "Head");

    const auto live =
        std::make_shared<LiveSetup>(due ? std::chrono::nanoseconds(0) : std::chrono::hours(1));
    const auto reading = live->readingForNewObject();
    const LiveSetup::Follower follower{live};
    live->checkForChanges(); // the first is always due
    for (auto _ : state)
        live->checkForChanges();
}
BENCHMARK(LookAtFiles)->ArgName("due")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

//==================================================================================================
// Frames through plugMain.

/** The screens with their first slice named for the given change, so that a frame that follows
    it raises a display-name event. */
std::vector<fixtures::ScreenSpec> named(std::vector<fixtures::ScreenSpec> screens,
                                        const std::string& name)
{
    screens.front().slices.front().name = name;
    return screens;
}

/** The fader grid of that many slices, the first named for the given change. */
std::vector<fixtures::ScreenSpec> gridNamed(int slices, const std::string& name)
{
    return named(benchfiles::faderGrid(slices), name);
}

/** The plug-in on a setup in a fresh Documents folder, sixteen slices unless given others, with
    an instance whose faders are all up and a frame to run, as a host has them. */
class RunningEffect
{
public:
    RunningEffect() : RunningEffect(gridNamed(16, "Slice")) {}

    explicit RunningEffect(const std::vector<fixtures::ScreenSpec>& screens)
    {
        home.writeSetup(screens);
        plugin.initialise();
        instance = plugin.instantiate(composition);
        setFaders(1.0f);
    }

    /** Sets every fader and spare to the value; "Slices from", the last, stays on the
        composition. */
    void setFaders(float value)
    {
        for (FFUInt32 index = 0; index + 1 < plugin.getNumParameters(); ++index)
            plugin.setParameter(instance, index, value);
    }

    ~RunningEffect()
    {
        plugin.deinstantiate(instance);
        plugin.deinitialise();
    }

    bool isRunning() const { return instance != nullptr; }

    /** One frame, timed without the driver's drawing, which a host waits for at its end. */
    double frameSeconds()
    {
        const auto start = Clock::now();
        plugin.process(instance, frame);
        const auto end = Clock::now();
        glFinish();
        return std::chrono::duration<double>(end - start).count();
    }

    /** The parameters' events since the last look, taken: a change was followed when there are
        any. */
    std::vector<ParamEventStruct> takeEvents() const
    {
        if (plugin.getNumParameterEvents(instance).value_or(0) == 0)
            return {};
        return plugin.takeParameterEvents(instance, plugin.getNumParameters())
            .value_or(std::vector<ParamEventStruct>{});
    }

    bool followedAChange() const { return !takeEvents().empty(); }

    const fixtures::TemporaryHome home;

private:
    const PluginLibrary plugin{LUMADRAPE_PLUGIN_PATH};
    FFInstanceID instance = nullptr;
    const host::InputTexture input{host::Pixels{1920, 1080, {200, 120, 60, 255}}};
    const host::OutputFramebuffer output{480, 270};
    const host::OutputFramebuffer::DrawBinding binding{output};
    FFGLTextureStruct record = input.record();
    FFGLTextureStruct* inputs[1] = {&record};
    ProcessOpenGLStruct frame{1, inputs, output.name()};
};

// Frames while the worker reads a setup of 50,000 slices (some 27 MB), against frames while the
// files stay the same. Frames run back to back from the write until one follows the change;
// those before it ran while the change settled or was read.
void FrameDuringRead(benchmark::State& state)
{
    RunningEffect effect;
    const auto& home = effect.home;
    if (!effect.isRunning())
        return state.SkipWithError("the plug-in made no instance");
    const auto large = gridNamed(50000, "Renamed");

    double quiet = 0.0;
    double reading = 0.0;
    double readMilliseconds = 0.0;
    int quietFrames = 0;
    int readingFrames = 0;
    int round = 0;
    for (auto _ : state)
    {
        home.writeSetup(gridNamed(16, "Quiet " + std::to_string(++round)));
        while (!effect.followedAChange())
            effect.frameSeconds();
        for (int frame = 0; frame < 600; ++frame, ++quietFrames)
            quiet += effect.frameSeconds();

        home.writeSetup(large);
        const auto written = Clock::now();
        std::vector<double> frames;
        while (!effect.followedAChange())
            frames.push_back(effect.frameSeconds());
        readMilliseconds +=
            std::chrono::duration<double, std::milli>(Clock::now() - written).count();
        frames.pop_back(); // the frame that followed the change, with its new triangles
        for (const auto seconds : frames)
            reading += seconds;
        readingFrames += static_cast<int>(frames.size());
    }
    state.counters["no_read_us"] = measure::microseconds(quiet / quietFrames);
    state.counters["during_read_us"] = measure::microseconds(reading / readingFrames);
    state.counters["x_no_read"] = (reading / readingFrames) / (quiet / quietFrames);
    state.counters["frames_during_read"] = static_cast<double>(readingFrames) / state.iterations();
    state.counters["write_to_frame_ms"] =
        readMilliseconds / static_cast<double>(state.iterations());
}
BENCHMARK(FrameDuringRead)->Iterations(3)->Unit(benchmark::kMillisecond);

/** A vertex array and buffers of the plug-in's kinds, into which a reading's triangles are
    uploaded as the plug-in uploads them. Needs a current GL context for its lifetime. */
class ReadingBuffers
{
public:
    void upload(const FaderReading& reading)
    {
        const ffglex::ScopedVAOBinding binding(vertexArray.get());
        Utils::setFloatPairAttribute(0, buffers[0], reading.triangles().positions);
        Utils::setIntegerAttribute(2, buffers[1], reading.triangles().sliceNumbers);
        Utils::setIndices(buffers[2], reading.triangles().indices);
    }

private:
    ffglex::VertexArrayObject vertexArray;
    Utils::RoomyBuffer buffers[3];
};

/** The reading of the screens as a setup: the lists that a frame that takes it uploads. */
FaderReading readingOf(const std::vector<fixtures::ScreenSpec>& screens)
{
    const fixtures::TemporaryHome home;
    home.writeSetup(screens);
    return FaderReading{SetupReading::read()};
}

/** The frames that take a new reading beside uploading that reading's lists alone, into buffers
    of a vertex array of the benchmark's own as the plug-in uploads them, over a benchmark's
    iterations. Needs a current GL context for its lifetime. */
class TakingAgainstUploading
{
public:
    /** For the reading of the screens, as a change writes them. */
    explicit TakingAgainstUploading(const std::vector<fixtures::ScreenSpec>& screens)
        : reading(readingOf(screens))
    {
        reading.triangles(); // built here, where the worker builds them, not in a timed upload
    }

    /** Runs the effect's frames until one follows a change, then uploads the reading; times both
        and gives the events that frame raised. */
    std::vector<ParamEventStruct> timeTakingFrame(RunningEffect& effect)
    {
        std::vector<ParamEventStruct> events;
        double frame = 0.0;
        do
            frame = effect.frameSeconds();
        while ((events = effect.takeEvents()).empty());
        taking += frame;

        const auto start = Clock::now();
        buffers.upload(reading);
        const auto upload = std::chrono::duration<double>(Clock::now() - start).count();
        uploading += upload;
        frameOverUpload.push_back(frame / upload);
        glFinish();
        return events;
    }

    /** The mean times per iteration as counters, and as x_upload the median of each frame's time
        over its own upload's: the two of a pair meet the same moment of a shared machine, and the
        median leaves out the pairs that met a stall of it. */
    void report(benchmark::State& state) const
    {
        const auto frames = static_cast<double>(state.iterations());
        state.counters["upload_us"] = measure::microseconds(uploading / frames);
        state.counters["taking_frame_us"] = measure::microseconds(taking / frames);
        state.counters["x_upload"] = measure::median(frameOverUpload);
        state.counters["triangles"] = static_cast<double>(reading.triangles().indices.size() / 3);
    }

private:
    const FaderReading reading;
    ReadingBuffers buffers;
    double taking = 0.0;
    double uploading = 0.0;
    std::vector<double> frameOverUpload;
};

/** The slices of the readings that the frames below take. */
constexpr int readingSlices = 1024;

/** Runs each frame benchmark below several times, each with an effect and buffers of its own:
    on a shared machine one run's ratio moves by a third, so the median of the runs is the figure
    to read. */
void repeated(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Repetitions(5)->ReportAggregatesOnly(true);
}

// The frame that takes a new reading of 1,024 slices drawn as ellipses with holes, beside uploading
// the reading's triangles alone: the worker built them, the frame only uploads them. Every fader
// is at 0, so that the frame draws nothing: this software driver does much of its drawing within
// the draw call, which would hide what taking the reading costs. Each change renames a slice;
// the frame that follows it is timed, then the same lists are uploaded.
void FrameTakingReading(benchmark::State& state)
{
    const auto ellipses = benchfiles::ellipsesWithHoles(readingSlices);
    RunningEffect effect{named(ellipses, "Slice")};
    if (!effect.isRunning())
        return state.SkipWithError("the plug-in made no instance");
    effect.setFaders(0.0f);
    TakingAgainstUploading timing{ellipses};

    int change = 0;
    for (auto _ : state)
    {
        effect.home.writeSetup(named(ellipses, "Change " + std::to_string(++change)));
        timing.timeTakingFrame(effect);
    }
    timing.report(state);
}
BENCHMARK(FrameTakingReading)->Iterations(40)->Apply(repeated)->Unit(benchmark::kMillisecond);

/** The screens with the last slices of the first one switched off. */
std::vector<fixtures::ScreenSpec> lastSwitchedOff(std::vector<fixtures::ScreenSpec> screens,
                                                  std::size_t count)
{
    auto& slices = screens.front().slices;
    for (auto slice = slices.end() - static_cast<std::ptrdiff_t>(count); slice != slices.end();
         ++slice)
        slice->enabled = false;
    return screens;
}

/** The screens as they were before the last slices of the first one were added. */
std::vector<fixtures::ScreenSpec> withoutLast(std::vector<fixtures::ScreenSpec> screens,
                                              std::size_t count)
{
    auto& slices = screens.front().slices;
    slices.resize(slices.size() - count);
    return screens;
}

/** Whether the events are those of slices taking every spare: each spare shown, named and set to
    its slice's default. The spares follow the faders of the start. */
bool tookEverySpare(const std::vector<ParamEventStruct>& events, std::size_t faders)
{
    constexpr auto taken =
        FF_EVENT_FLAG_VISIBILITY | FF_EVENT_FLAG_DISPLAY_NAME | FF_EVENT_FLAG_VALUE;
    return events.size() == ParameterTable::spareCount &&
           std::all_of(events.begin(), events.end(),
                       [faders](const ParamEventStruct& event) {
                           return event.ParameterNumber >= faders &&
                                  (event.eventFlags & taken) == taken;
                       });
}

// The frame that takes a reading in which slices added while the host runs take every spare,
// beside uploading that reading alone, as above. The host starts on all but the last 16 of the
// 1,024 ellipses, so that the reading taken holds the same triangles as above; the change adds
// those 16. They are switched off, so that their spares start at 0 and the frame draws nothing,
// as above. A spare keeps its slice until the host starts again, so each change meets an effect
// started for it, outside the time, which has run a second of frames.
void FrameBindingSpares(benchmark::State& state)
{
    constexpr std::size_t added = ParameterTable::spareCount;
    const auto ellipses = lastSwitchedOff(benchfiles::ellipsesWithHoles(readingSlices), added);
    const auto atStart = withoutLast(ellipses, added);
    TakingAgainstUploading timing{ellipses};

    for (auto _ : state)
    {
        RunningEffect effect{atStart};
        if (!effect.isRunning())
            return state.SkipWithError("the plug-in made no instance");
        effect.setFaders(0.0f);
        // A show's instance has run for a while when a slice is added: the driver's work for an
        // instance's first frames is not the change's.
        for (int frame = 0; frame < 60; ++frame)
            effect.frameSeconds();
        effect.home.writeSetup(ellipses);
        if (!tookEverySpare(timing.timeTakingFrame(effect), atStart.front().slices.size()))
            return state.SkipWithError("the frame that took the reading did not bind every spare");
    }
    timing.report(state);
}
BENCHMARK(FrameBindingSpares)->Iterations(40)->Apply(repeated)->Unit(benchmark::kMillisecond);

// The time from a completed write of the setup to the first frame that shows it, with frames at
// sixty a second as a host runs them: the look every 250 ms, one more look to see the change
// settled, the read, and the frame.
void ChangeToFrame(benchmark::State& state)
{
    RunningEffect effect;
    const auto& home = effect.home;
    if (!effect.isRunning())
        return state.SkipWithError("the plug-in made no instance");
    constexpr auto frameInterval = std::chrono::microseconds(16667);

    std::vector<double> latencies;
    int change = 0;
    for (auto _ : state)
    {
        // Written at a moment of its own within the frames' and the looks' rhythm.
        std::this_thread::sleep_for(std::chrono::milliseconds(37 * (change % 7)));
        home.writeSetup(gridNamed(16, "Change " + std::to_string(++change)));
        const auto written = Clock::now();
        auto next = written;
        for (;;)
        {
            effect.frameSeconds();
            if (effect.followedAChange())
                break;
            next += frameInterval;
            std::this_thread::sleep_until(next);
        }
        latencies.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - written).count());
    }
    double sum = 0.0;
    double longest = 0.0;
    for (const auto latency : latencies)
    {
        sum += latency;
        longest = std::max(longest, latency);
    }
    state.counters["mean_ms"] = sum / static_cast<double>(latencies.size());
    state.counters["longest_ms"] = longest;
}
BENCHMARK(ChangeToFrame)->Iterations(14)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksWithGLContext(argc, argv);
}
