#include "host/PluginLibrary.h"
#include "tests/support/HostFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Arbitrary bytes as one of the host's files, beside well-formed others, read by the plug-in the
// way every initialise and instantiate call of a host makes it read them: by constructing the
// plug-in object through plugMain. The first byte chooses the file:
//   0: "AdvancedOutput.xml";
//   1: the preset that a well-formed "AdvancedOutput.xml" names;
//   2: "config.xml";
//   3: the composition that a well-formed "config.xml" names.

namespace
{
const std::string fuzzedName = "Fuzzed"; ///< the preset's and the composition's

enum Role : std::uint8_t
{
    setup,
    preset,
    configuration,
    composition,
    roleCount
};

std::vector<fixtures::ScreenSpec> faderScreens()
{
    auto shaped = fixtures::slice("shaped");
    shaped.mask = {{10, 10}, {90, 10}, {50, 80}};
    const auto plain = fixtures::slice("plain", false);
    return {{"Fader", {shaped, plain}}, {"Projector", {plain}}};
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Session session;
    if (size == 0)
        return 0;

    const auto role = static_cast<Role>(data[0] % roleCount);
    writeFiles(session.home, role, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

    // The prototype is constructed here, and answers the host's questions about the parameters.
    session.plugin.initialise();
    for (FFUInt32 index = 0; index < session.plugin.getNumParameters(); ++index)
    {
        session.plugin.getParameterName(index);
        session.plugin.getParameterDefault(index);
    }
    session.plugin.deinitialise();
    return 0;
}
