// Whatever stands where the host keeps its files, the host's initialise returns promptly on a
// host thread's stack, and the effect makes the faders of what it could read.

#include "tests/plugin/LumadrapeHost.h"
#include "tests/support/HostThread.h"

#include <functional>

namespace
{
using Strings = std::vector<std::string>;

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
    home.writeSetup({{"Setup Faders", {slice("from setup")}}}, "Show");
    home.writePreset("Show", {{"Preset Faders", {slice("from preset")}}});
    home.writeConfiguration(home.writeComposition("Show").string());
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

class HostFiles : public LumadrapeTest
{
protected:
    /** Writes the host's files, puts the stand in the place of the one at path, and expects the
        host's initialise to return on a host thread's stack, with the parameters given. */
    void expectParametersWith(const std::string& path, const Stand& stand,
                              const Strings& parameters)
    {
        const auto what = path + " as " + stand.what;
        SCOPED_TRACE(what);
        writeHostFiles(home);
        stand.make(home, path);
        fixtures::runOnHostThread(what, [&] { ASSERT_EQ(plugin.initialise(), FF_SUCCESS); });
        EXPECT_EQ(faderNames(), parameters);
        plugin.deinitialise();
    }
};

TEST_F(HostFiles, WhatIsNotARegularFileWithinItsCapIsNeverReadAndCountsAsMissing)
{
    struct File
    {
        std::string path;
        std::uintmax_t justOverCap;
        Strings parameters; ///< the faders when the file counts as missing
    };
    const File files[] = {
        {fixtures::setupFile, 128 * mebibyte + 1, {}},
        {fixtures::presetFile("Show"), 128 * mebibyte + 1, {"from setup"}},
        {fixtures::configurationFile, 16 * mebibyte + 1, {"from preset"}},
        {fixtures::compositionFile("Show"), 256 * mebibyte + 1, {"from preset"}},
    };
    for (const auto& file : files)
    {
        for (const auto& stand : {namedPipe(), linkTo("/dev/zero"), linkTo("/dev/urandom"),
                                  sparseFile(file.justOverCap)})
            expectParametersWith(file.path, stand, file.parameters);
    }
}

TEST_F(HostFiles, AStrayQuoteBeforeDeepNestingIsRefusedOnAHostThreadsStack)
{
    struct File
    {
        std::string path;
        Strings parameters; ///< the faders when the file is refused
    };
    for (const auto& file :
         {File{fixtures::setupFile, {}}, File{fixtures::presetFile("Show"), {"from setup"}}})
    {
        for (const auto& stand : strayQuotes())
            expectParametersWith(file.path, stand, file.parameters);
    }
}

} // namespace
