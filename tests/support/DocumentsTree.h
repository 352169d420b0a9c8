#pragma once

// The host's files in a Documents folder, at the paths where host version 7 keeps them, on Linux
// and on Windows alike: HostFiles.h gives a temporary one, WindowsDocuments.h the shell's.

#include "tests/support/SetupXml.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fixtures
{
// Where host version 7 keeps its files, relative to the Documents folder.

/** The application folder. */
inline const std::string arenaFolder = "Resolume Arena";

/** The advanced output setup. */
inline const std::string setupFile = "Resolume Arena/Preferences/AdvancedOutput.xml";

/** The configuration, which names the current composition. */
inline const std::string configurationFile = "Resolume Arena/Preferences/config.xml";

/** The OSC settings. */
inline const std::string oscFile = "Resolume Arena/Preferences/osc.xml";

/** The advanced output preset that a setup names "name". */
std::string presetFile(const std::string& name);

/** A composition named "name" in the host's compositions folder. */
std::string compositionFile(const std::string& name);

/** Writes the host's files into a Documents folder, which it neither makes nor removes. */
class DocumentsTree
{
public:
    explicit DocumentsTree(std::filesystem::path documentsFolder);

    std::filesystem::path documents() const { return folder; }

    /** The application folder of host version 7, "Documents/Resolume Arena". */
    std::filesystem::path arena() const { return folder / arenaFolder; }

    /** Writes text to a file under Documents, making the folders on the way and replacing
        whatever stood in its place, and stamps it with the time now to the nanosecond; returns
        the file's path. */
    std::filesystem::path write(const std::filesystem::path& relativePath,
                                const std::string& text) const;

    /** Writes the setup file, as setupXml() gives it; presetName names a preset when not
        empty. */
    std::filesystem::path writeSetup(const std::vector<ScreenSpec>& screens,
                                     const std::string& presetName = {}, int width = 1920,
                                     int height = 1080) const;

    /** Writes the preset named "name", as presetXml() gives it. */
    std::filesystem::path writePreset(const std::string& name,
                                      const std::vector<ScreenSpec>& screens) const;

    /** Writes the configuration naming the current composition as given. */
    std::filesystem::path writeConfiguration(const std::string& compositionNamed) const;

    /** Writes the composition named "name" into the host's compositions folder, as
        compositionXml() gives it. */
    std::filesystem::path writeComposition(const std::string& name, int width = 1920,
                                           int height = 1080,
                                           const std::vector<std::string>& layerNames = {},
                                           const std::vector<std::string>& groupNames = {}) const;

protected:
    /** The path under Documents, its folders made and nothing in its place. */
    std::filesystem::path newPath(const std::filesystem::path& relativePath) const;

private:
    std::filesystem::path folder;
};
} // namespace fixtures
