// render, run as a user runs it: the bundled example with a few faders set, and a picture of the
// user's own at a size of their own. Each test renders one frame on the software renderer.

#include "host/tool/Arguments.h"
#include "host/tool/PngFile.h"
#include "tests/support/HostFiles.h"
#include "tests/support/RenderedPictures.h"
#include "tests/tool/DocumentationPages.h"
#include "tests/tool/RunTool.h"

#include <gtest/gtest.h>

#include <filesystem>

using tooltests::exampleDocuments;
using tooltests::runTool;

namespace
{
namespace fs = std::filesystem;

std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}
} // namespace

// The preview the README shows: the composition's size, the built-in pattern, three faders set.
TEST(ToolRender, TheExampleWithAFewFadersSet)
{
    const auto pictures = tooltests::picturesDescribedAs("The example's preview");
    ASSERT_FALSE(pictures.empty()) << "no page shows the example's preview";

    const fixtures::TemporaryHome home;
    const auto output = home.documents() / "preview.png";
    const auto run =
        runTool(joined({"render", "--documents", exampleDocuments(), "--output", output.string()},
                       fixtures::examplePreviewFaders),
                {{"TMPDIR", home.documents().string()}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "the plug-in left the host's GL state changed";
    EXPECT_EQ(run.out, "Wrote " + output.string() + " (1280 x 720)\n");

    // The redirected HOME is gone again; only the picture is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.documents()), fs::directory_iterator()), 1);

    const auto rendered = tool::readPng(output.string(), tool::maxPictureSide);
    for (const auto& picture : pictures)
        fixtures::expectExamplePreview(rendered,
                                       tool::readPng(picture.string(), tool::maxPictureSide));
}

// A host that renders top-left hands the frame over the other way up; the picture is the same.
TEST(ToolRender, TheTopLeftOrientationWritesTheSamePicture)
{
    const fixtures::TemporaryHome home;
    const auto render = [&](const std::string& name, std::vector<std::string> options)
    {
        const auto output = home.documents() / name;
        const auto arguments =
            joined({"render", "--documents", exampleDocuments(), "--output", output.string()},
                   fixtures::examplePreviewFaders);
        const auto run = runTool(joined(arguments, options));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "") << "the plug-in left the host's GL state changed";
        return tool::readPng(output.string(), tool::maxPictureSide);
    };
    EXPECT_EQ(render("top-left.png", {"--top-left"}), render("bottom-left.png", {}));
}

TEST(ToolRender, AGivenPictureAtAGivenSize)
{
    const fixtures::TemporaryHome home;
    fixtures::writeWholeFrameSetup(home);
    const auto input = home.documents() / "quadrants.png";
    tool::writePng(input.string(), fixtures::quadrants());

    const auto output = home.documents() / "frame.png";
    const auto run =
        runTool(joined({"render", "--input", input.string(), "--output", output.string()},
                       fixtures::quadrantsRenderOptions));
    ASSERT_EQ(run.status, 0) << run.err;
    fixtures::expectQuadrantsAtHalf(tool::readPng(output.string(), tool::maxPictureSide));
}
