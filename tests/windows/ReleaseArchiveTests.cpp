// The release archive as a VJ installs it: unpacked into the folder where Arena looks for
// effects, on a machine that has nothing else of Lumadrape, and the check before a show run from
// there. Run in a Wine prefix of its own.

#include "host/tool/Arguments.h"
#include "host/tool/PngFile.h"
#include "tests/support/RenderedPictures.h"
#include "tests/support/WindowsDocuments.h"
#include "tests/windows/RunTool.h"
#include "tests/windows/WindowsHost.h"

#include "juce/Juce.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace
{
namespace fs = std::filesystem;

juce::File juceFile(const fs::path& path)
{
    return juce::File(juce::String(path.wstring().c_str()));
}
} // namespace

TEST(ReleaseArchive, UnpackedIntoExtraEffectsRunsTheCheckBeforeAShow)
{
    const fixtures::WindowsDocuments documents;
    fs::copy(programFolder() / "examples" / "Documents" / "Resolume Arena", documents.arena(),
             fs::copy_options::recursive);
    const auto extraEffects = documents.arena() / "Extra Effects";

    juce::ZipFile archive(juceFile(programFolder().parent_path() / LUMADRAPE_RELEASE_ARCHIVE));
    std::set<std::string> entries;
    for (int index = 0; index < archive.getNumEntries(); ++index)
        entries.insert(archive.getEntry(index)->filename.toStdString());
    EXPECT_EQ(entries,
              (std::set<std::string>{"Install.txt", "Lumadrape.dll", "lumadrape-host.exe"}));
    ASSERT_TRUE(archive.uncompressTo(juceFile(extraEffects)).wasOk());

    // Run from there, as in a command prompt opened in that folder.
    const auto tool = extraEffects / "lumadrape-host.exe";
    const auto run = [&](const std::vector<std::string>& arguments)
    {
        const auto result = runProgram(tool, commandLineOf(arguments), extraEffects);
        EXPECT_EQ(result.status, 0u) << result.err;
        return result;
    };

    expectLines(run({"explain"}).out,
                {"Fader Walls.xml: found, in force\n", "Parameters: 23: 6 faders"});
    expectLines(run({"params"}).out,
                {"Plug-in:      Lumadrape.dll\n", "Identifier:   QK27\n", "Version:      1.0\n",
                 "Parameters: 23\n",
                 "Elements of \"Slices from\" (parameter 22): \"Composition\" 0 (default)\n"});

    auto arguments = std::vector<std::string>{"render", "--output", "check.png"};
    arguments.insert(arguments.end(), fixtures::examplePreviewFaders.begin(),
                     fixtures::examplePreviewFaders.end());
    EXPECT_EQ(run(arguments).out, "Wrote check.png (1280 x 720)\n");
    fixtures::expectExamplePreview(
        tool::readPng((extraEffects / "check.png").u8string(), tool::maxPictureSide),
        tool::readPng((programFolder() / "examples" / "expected-preview.png").u8string(),
                      tool::maxPictureSide));
}
