// Whatever stands where the host keeps its files, the host's initialise returns promptly on a
// host thread's stack, and the effect makes the faders of what it could read.

#include "tests/plugin/LumadrapeHost.h"
#include "tests/support/HostThread.h"

#include <functional>

namespace
{
using Strings = std::vector<std::string>;

const std::string preferences = "Resolume Arena/Preferences/";
const std::string setupPath = preferences + "AdvancedOutput.xml";
const std::string presetPath = "Resolume Arena/Presets/Advanced Output/Show.xml";
const std::string configPath = preferences + "config.xml";
const std::string compositionPath = "Compositions/Show.avc";

constexpr std::uintmax_t mebibyte = 1024 * 1024;

std::string repeat(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

/** A setup with a fader screen of its own that names the preset "Show", which has another; a
    configuration naming a composition. */
void writeHostFiles(const fixtures::TemporaryHome& home)
{
    home.write(setupPath, fixtures::setupXml({{"Setup Faders", {slice("from setup")}}}, "Show"));
    const auto preset = fixtures::setupXml({{"Preset Faders", {slice("from preset")}}});
    home.write(presetPath, "<Preset>" + preset.substr(preset.find("?>") + 2) + "</Preset>");
    home.write(configPath, "<Config><Section name=\"Application\"><Section name=\"Settings\">"
                           "<Param name=\"CurrentCompositionFile\" value=\"" +
                               (home.documents() / compositionPath).string() +
                               "\"/></Section></Section></Config>");
    home.write(compositionPath, "<Composition><CompositionInfo name=\"Show\"/></Composition>");
}

/** Something put in a file's place. */
struct Stand
{
    std::string what;
    std::function<void(const fixtures::TemporaryHome&, const std::string& path)> make;
};

Stand namedPipe()
{
    return {"a named pipe that nothing writes to", [](const auto& home, const auto& path)
            {
                home.makeNamedPipe(path);
            }};
}

Stand linkTo(const std::string& device)
{
    return {"a link to " + device, [device](const auto& home, const auto& path)
            {
                home.makeLink(path, device);
            }};
}

Stand sparseFile(std::uintmax_t size)
{
    return {"a sparse file of " + std::to_string(size) + " bytes",
            [size](const auto& home, const auto& path)
            {
                home.makeSparseFile(path, size);
            }};
}

Stand text(const std::string& what, const std::string& content)
{
    return {what, [content](const auto& home, const auto& path)
            {
                home.write(path, content);
            }};
}

/** The examples of a stray quote in a tag followed by deep nesting, which once made the parser
    read 100,000 nested elements and overflow any thread's stack. */
std::vector<Stand> strayQuotes()
{
    std::vector<Stand> stands;
    for (const std::string tag : {"<q \"", "<q b \"", "<q b '"})
    {
        const auto quote = tag.substr(tag.size() - 1);
        const auto nested = repeat("<x>", 100000);
        stands.push_back(text("\"" + tag + "\", deep nesting, and \"" + quote + ">\"",
                              tag + nested + quote + ">"));
        stands.push_back(text("the same inside a setup element",
                              "<ScreenSetup>" + tag + nested + quote + "></ScreenSetup>"));
    }
    return stands;
}

using HostFiles = LumadrapeTest;

TEST_F(HostFiles, WhatIsNotARegularFileWithinItsCapIsNeverReadAndCountsAsMissing)
{
    struct File
    {
        std::string path;
        std::uintmax_t justOverCap;
        Strings parameters; ///< the faders when the file counts as missing
    };
    const File files[] = {
        {setupPath, 128 * mebibyte + 1, {}},
        {presetPath, 128 * mebibyte + 1, {"from setup"}},
        {configPath, 16 * mebibyte + 1, {"from preset"}},
        {compositionPath, 256 * mebibyte + 1, {"from preset"}},
    };
    for (const auto& file : files)
    {
        for (const auto& stand : {namedPipe(), linkTo("/dev/zero"), linkTo("/dev/urandom"),
                                  sparseFile(file.justOverCap)})
        {
            const auto what = file.path + " as " + stand.what;
            SCOPED_TRACE(what);
            writeHostFiles(home);
            stand.make(home, file.path);
            fixtures::runOnHostThread(what, [&] { ASSERT_EQ(plugin.initialise(), FF_SUCCESS); });
            EXPECT_EQ(parameterNames(), file.parameters);
            plugin.deinitialise();
        }
    }
}

TEST_F(HostFiles, AStrayQuoteBeforeDeepNestingIsRefusedOnAHostThreadsStack)
{
    struct File
    {
        std::string path;
        Strings parameters; ///< the faders when the file is refused
    };
    for (const auto& file : {File{setupPath, {}}, File{presetPath, {"from setup"}}})
    {
        for (const auto& stand : strayQuotes())
        {
            const auto what = file.path + " as " + stand.what;
            SCOPED_TRACE(what);
            writeHostFiles(home);
            stand.make(home, file.path);
            fixtures::runOnHostThread(what, [&] { ASSERT_EQ(plugin.initialise(), FF_SUCCESS); });
            EXPECT_EQ(parameterNames(), file.parameters);
            plugin.deinitialise();
        }
    }
}

} // namespace
