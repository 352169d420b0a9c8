#pragma once

#include "host/tool/Arguments.h"
#include "host/tool/DocumentsRedirect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tool
{
/** What the plug-in finds in the current Documents folder, read with the same reader classes, the
    same host version and in the same order as the plug-in reads it, with what it quietly passes
    over spelled out: missing and malformed files, the preset that is or is not followed, the
    screens that do not qualify, the slices that draw nothing. */
struct SetupReport
{
    /** The host version whose folder the plug-in reads; it reads no other. */
    static constexpr int hostVersion = 7;

    enum class FileState
    {
        missing,   ///< no such file
        malformed, ///< there, but unreadable or not well-formed XML
        loaded
    };

    struct FileFinding
    {
        std::string path;
        FileState state = FileState::missing;
    };

    enum class PresetState
    {
        inForce,
        unsafeName,    ///< would lead out of the presets folder, so never opened
        missing,       ///< the setup file's own screens are read instead
        malformed,     ///< likewise
        noScreenSetup, ///< parses but holds no "ScreenSetup"; likewise
    };

    struct Preset
    {
        std::string name;
        std::string path;
        PresetState state = PresetState::missing;
    };

    struct Composition
    {
        std::string named;     ///< the path as "config.xml" writes it
        FileFinding file;      ///< where that path leads
        std::string name;      ///< from its "CompositionInfo"
        std::string writtenBy; ///< e.g. "Resolume Arena 7.15.0 (revision 25948)", or empty
    };

    /** One slice of a qualifying screen: one parameter of the plug-in. */
    struct Fader
    {
        int index = 0;
        std::string name;
        std::string hostName; ///< the name as the host shows it, at most 16 bytes
        bool enabled = true;
        float defaultValue = 1.0f;
        bool outlineIsMask = false; ///< else the input rectangle
        int points = 0;
        int triangles = 0;
        std::string noTrianglesReason; ///< empty when the slice yields triangles
        std::vector<int> sameHostName; ///< other parameters that the host shows with this name
    };

    struct ScreenFinding
    {
        std::string name;
        std::int64_t uniqueId = 0;
        bool enabled = true;
        bool qualifies = false;
        int sliceCount = 0;
        std::vector<Fader> faders; ///< for a qualifying screen, in parameter order
    };

    std::string documentsFolder;
    bool documentsFound = false;
    std::string appFolder; ///< the folder of hostVersion
    bool appFolderFound = false;
    std::optional<std::string> unreadVersion6Folder; ///< present but never read

    FileFinding configuration;
    std::optional<Composition> composition; ///< none when the configuration names none

    FileFinding setupFile;
    std::optional<Preset> preset;               ///< none when the setup names none
    std::optional<std::string> screensReadFrom; ///< none when there is no setup to read

    Size compositionSize; ///< as the host would size the plug-in's output

    std::vector<ScreenFinding> screens;
    int parameterCount = 0;

    /** Reads what the plug-in would read now; paths are shown as the redirect shows them. */
    static SetupReport read(const DocumentsRedirect& documents);
};

/** The composition size that the setup in the current Documents folder gives, read as the
    plug-in reads the setup: the size a host gives the plug-in's output. */
Size readCompositionSize();
} // namespace tool
