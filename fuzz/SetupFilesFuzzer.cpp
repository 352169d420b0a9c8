#include "host/PluginLibrary.h"
#include "plugin/LiveSetup.h"
#include "setup/HostSetup.h"
#include "tests/support/HostFiles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Arbitrary bytes as one of the host's files, beside well-formed others, read by the plug-in the
// way every initialise and instantiate call of a host makes it read them: by constructing the
// plug-in object through plugMain. The first byte chooses the file:
//   0: "AdvancedOutput.xml";
//   1: the preset that a well-formed "AdvancedOutput.xml" names;
//   2: "config.xml";
//   3: the composition that a well-formed "config.xml" names, whose layers and groups
//      lumadrape-host names too;
//   4: "AdvancedOutput.xml" written while the host runs, after a well-formed one it started on,
//      and then that one again: the live setup follows slices added, deleted and moved, and what
//      it says of each parameter must hold together.

namespace
{
const std::string fuzzedName = "Fuzzed"; ///< the preset's and the composition's

enum Role : std::uint8_t
{
    setup,
    preset,
    configuration,
    composition,
    followedSetup,
    roleCount
};

std::vector<fixtures::ScreenSpec> faderScreens()
{
    auto shaped = fixtures::slice("shaped");
    shaped.mask = {{10, 10}, {90, 10}, {50, 80}};
    shaped.uniqueId = 11;
    auto plain = fixtures::slice("plain", false);
    plain.uniqueId = 12;
    auto projected = fixtures::slice("plain", false);
    projected.uniqueId = 21;
    return {{"Fader", {shaped, plain}, true, 1}, {"Projector", {projected}, true, 2}};
}

/** A fresh Documents folder and the plug-in, loaded once for the whole run. */
struct Session
{
    fixtures::TemporaryHome home;
    PluginLibrary plugin{LUMADRAPE_PLUGIN_PATH};
};

/** Writes the four files, the one the role names with the given bytes. */
void writeFiles(const fixtures::TemporaryHome& home, Role role, const std::string& bytes)
{
    const auto screens = faderScreens();
    const auto wellFormed = [&](Role file, const std::string& text)
    {
        return role == file ? bytes : text;
    };

    home.write(fixtures::setupFile, role == preset
                                        ? fixtures::setupXml({}, fuzzedName)
                                        : wellFormed(setup, fixtures::setupXml(screens)));
    home.write(fixtures::presetFile(fuzzedName), wellFormed(preset, fixtures::presetXml(screens)));
    const auto compositionPath = fixtures::compositionFile(fuzzedName);
    home.write(fixtures::configurationFile,
               wellFormed(configuration, fixtures::configurationXml(
                                             (home.documents() / compositionPath).string())));
    home.write(compositionPath, wellFormed(composition, fixtures::compositionXml(fuzzedName)));
}

/** Stops the run when the table of a reading does not hold together: every parameter shown has
    one slice of the reading to itself, and every other none; a spare without a slice is free. */
void checkTable(const FaderReading& reading, std::size_t faders)
{
    const auto& table = reading.parameters;
    const auto slices = reading.sliceIds.size();
    if (table.faderCount != faders ||
        table.parameters.size() != faders + ParameterTable::spareCount ||
        table.sliceOf.size() != table.parameters.size())
        std::abort();
    std::vector<bool> held(slices, false);
    for (std::size_t index = 0; index < table.parameters.size(); ++index)
    {
        const auto& parameter = table.parameters[index];
        const int slice = table.sliceOf[index];
        if (parameter.isShown() != (slice >= 0) || slice >= static_cast<int>(slices))
            std::abort();
        if (slice >= 0)
        {
            if (held[static_cast<std::size_t>(slice)])
                std::abort();
            held[static_cast<std::size_t>(slice)] = true;
        }
        if (index >= faders &&
            (parameter.sliceId == 0) != (parameter.state == ParameterTable::State::free))
            std::abort();
    }
    for (const auto& added : table.withoutSpare)
        if (added.slice < 0 || static_cast<std::size_t>(added.slice) >= slices ||
            held[static_cast<std::size_t>(added.slice)])
            std::abort();
    // What the host's log is told of one change stays short, however much changed.
    if (reading.news.lines().size() > LogLines::mostLines + 1)
        std::abort();
    // "Slices from" lists the composition first, then each source once, in order, with every
    // source a shown parameter takes its picture from.
    const auto& sources = table.sources;
    if (sources.empty() || sources.front().source != slicesFrom::composition ||
        reading.slicesFromElements == nullptr ||
        reading.slicesFromElements->size() != sources.size())
        std::abort();
    for (std::size_t at = 1; at < sources.size(); ++at)
        if (sources[at - 1].source >= sources[at].source ||
            slicesFrom::sourceNamed(static_cast<float>(sources[at].source)) != sources[at].source)
            std::abort();
    for (std::size_t index = 0; index < table.parameters.size(); ++index)
    {
        const int source = table.parameters[index].source;
        if (table.sliceOf[index] >= 0 && source != slicesFrom::none &&
            std::none_of(sources.begin(), sources.end(),
                         [source](const auto& element)
                         { return element.source == source && element.feedsSlices; }))
            std::abort();
    }
}

/** Stops the run when a later table lost an element of "Slices from" that an earlier listed. */
void checkSourcesKept(const FaderReading& earlier, const FaderReading& later)
{
    for (const auto& element : earlier.parameters.sources)
        if (std::none_of(later.parameters.sources.begin(), later.parameters.sources.end(),
                         [&element](const auto& kept) { return kept.source == element.source; }))
            std::abort();
}

/** The host starts on the well-formed setup, then the fuzzed one is written and followed, then
    the one it started on again: the spares keep the slices that took them. */
void followSetup(const fixtures::TemporaryHome& home, const std::string& bytes)
{
    LiveSetup live{std::chrono::hours(1)};
    home.writeSetup(faderScreens());
    const auto atStart = live.readingForNewObject();
    const auto faders = atStart->parameters.faderCount;

    home.write(fixtures::setupFile, bytes);
    const auto followed = live.readingForNewObject();
    checkTable(*followed, faders);
    checkSourcesKept(*atStart, *followed);

    home.writeSetup(faderScreens());
    const auto back = live.readingForNewObject();
    checkTable(*back, faders);
    checkSourcesKept(*followed, *back);
    for (auto index = faders; index < back->parameters.parameters.size(); ++index)
        if (back->parameters.parameters[index].sliceId !=
            followed->parameters.parameters[index].sliceId)
            std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Session session;
    if (size == 0)
        return 0;

    const auto role = static_cast<Role>(data[0] % roleCount);
    if (role == followedSetup)
    {
        followSetup(session.home, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
        return 0;
    }
    writeFiles(session.home, role, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

    // The prototype is constructed here, and answers the host's questions about the parameters.
    session.plugin.initialise();
    for (FFUInt32 index = 0; index < session.plugin.getNumParameters(); ++index)
    {
        session.plugin.getParameterName(index);
        session.plugin.getParameterDefault(index);
        session.plugin.getParameterElements(index);
    }
    session.plugin.deinitialise();
    if (role == composition)
        HostSetup{}.getComposition();
    return 0;
}
