// lumadrape-host.exe run as a user runs it on Windows, on the Documents folder the shell reports:
// explain, params, render and map, on the GL driver of the machine it runs on, with paths and
// names in any characters.

#include "host/WindowsText.h"
#include "host/tool/Arguments.h"
#include "host/tool/PngFile.h"
#include "setup/XmlFile.h"
#include "tests/support/RenderedPictures.h"
#include "tests/support/TestPattern.h"
#include "tests/support/WindowsDocuments.h"
#include "tests/windows/RunTool.h"
#include "tests/windows/WindowsHost.h"

#include "ffgl/WindowsApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using fixtures::slice;

// Names in scripts that no one code page holds together.
const std::string jurgen = "J\xc3\xbcrgen";                                    // Jürgen
const std::string sergei = "\xd0\xa1\xd0\xb5\xd1\x80\xd0\xb3\xd0\xb5\xd0\xb9"; // Сергей
const std::string stage = "B\xc3\xbchne \xe6\x9d\xb1\xe4\xba\xac";             // Bühne 東京
const std::string leftEdge =
    "\xd0\x9b\xd0\xb5\xd0\xb2\xd1\x8b\xd0\xb9 \xd0\xba\xd1\x80\xd0\xb0\xd0\xb9"; // Левый край
const std::string rightCurtain = "\xe5\x8f\xb3\xe3\x81\xae\xe5\xb9\x95";         // 右の幕

/** A path as the tool takes and shows it: UTF-8 text. */
std::string shown(const std::filesystem::path& path)
{
    return path.u8string();
}

/** The shell's Documents folder with an application folder the test owns. */
class WindowsTool : public ::testing::Test
{
protected:
    fixtures::WindowsDocuments documents;
};

TEST_F(WindowsTool, ExplainAndParamsReadTheSetupInTheShellsDocumentsFolder)
{
    documents.writeSetup(
        {{"Fader", {slice("Left"), slice("Right", false)}}, {"Projector", {slice("Wall")}}});
    const auto preferences = documents.arena() / "Preferences";

    const auto explain = runTool({"explain"});
    EXPECT_EQ(explain.status, 0u) << explain.err;
    EXPECT_EQ(explain.err, "");
    expectLines(
        explain.out,
        {"Documents folder:    " + documents.documents().string() + "\n",
         "Setup file:          " + (preferences / "AdvancedOutput.xml").string() + ": found\n",
         "\"Fader\" (id 1001, enabled, 2 slices): qualifies;", "0      \"Right\"",
         "1      \"Left\"", "\"Projector\" (id 1004, enabled, 1 slice): does not qualify",
         "Parameters: 19: 2 faders, screen by screen",
         "       2      \"New slice 1\"   hidden, free\n",
         "       17     \"New slice 16\"  hidden, free\n"});

    // params loads the DLL that sits beside the tool; an instance of it shows the faders and
    // hides the spares.
    const auto params = runTool({"params"});
    EXPECT_EQ(params.status, 0u) << params.err;
    expectLines(
        params.out,
        {"Identifier:   QK27\n", "Parameters: 19\n",
         "  0      \"Right\"         \"Right\"         standard float  0        0 to 1      "
         "\"Fader\"       yes\n",
         "  2      \"New slice 1\"   \"New slice 1\"   standard float  1        0 to 1      "
         "\"New slices\"  no\n",
         "  17     \"New slice 16\"  \"New slice 16\"  standard float  1        0 to 1      "
         "\"New slices\"  no\n",
         "  18     \"Slices from\"   \"Slices from\"   option          0        0 to 39999  "
         "-             yes\n",
         "Elements of \"Slices from\" (parameter 18): \"Composition\" 0 (default)\n"});
}

TEST_F(WindowsTool, RenderDrawsTheExampleAsOnLinux)
{
    const auto examples = programFolder() / "examples";
    std::filesystem::copy(examples / "Documents" / "Resolume Arena", documents.arena(),
                          std::filesystem::copy_options::recursive);
    const auto output = (documents.arena() / "preview.png").string();
    auto arguments = std::vector<std::string>{"render", "--output", output};
    arguments.insert(arguments.end(), fixtures::examplePreviewFaders.begin(),
                     fixtures::examplePreviewFaders.end());

    const auto run = runTool(arguments);
    ASSERT_EQ(run.status, 0u) << run.err;
    EXPECT_EQ(run.err, "") << "the plug-in left the host's GL state changed";
    EXPECT_EQ(run.out, "Wrote " + output + " (1280 x 720)\n");
    fixtures::expectExamplePreview(
        tool::readPng(output, tool::maxPictureSide),
        tool::readPng((examples / "expected-preview.png").string(), tool::maxPictureSide));
}

// The areas come from the same code as on Linux, Clipper's cuts and flattened curves included.
TEST_F(WindowsTool, MapDrawsTheShapesAsOnLinux)
{
    const auto shapes = programFolder() / "examples" / "Shapes";
    std::filesystem::copy(shapes / "Documents" / "Resolume Arena", documents.arena(),
                          std::filesystem::copy_options::recursive);
    const auto output = documents.arena() / "map.svg";

    const auto run = runTool({"map", "--output", output.string()});
    ASSERT_EQ(run.status, 0u) << run.err;
    EXPECT_EQ(run.out, "Wrote " + output.string() + " (960 x 540, 5 faders)\n");
    const auto contents = [](const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    };
    EXPECT_EQ(contents(output), contents(shapes / "expected-map.svg"));
}

TEST_F(WindowsTool, RenderTakesAPictureAndASizeOfItsOwn)
{
    fixtures::writeWholeFrameSetup(documents);
    const auto input = (documents.arena() / "quadrants.png").string();
    tool::writePng(input, fixtures::quadrants());
    const auto output = (documents.arena() / "frame.png").string();
    auto arguments = std::vector<std::string>{"render", "--input", input, "--output", output};
    arguments.insert(arguments.end(), fixtures::quadrantsRenderOptions.begin(),
                     fixtures::quadrantsRenderOptions.end());

    const auto run = runTool(arguments);
    ASSERT_EQ(run.status, 0u) << run.err;
    fixtures::expectQuadrantsAtHalf(tool::readPng(output, tool::maxPictureSide));
}

TEST_F(WindowsTool, FailuresSayWhatWentWrong)
{
    struct Case
    {
        std::vector<std::string> arguments;
        DWORD status;
        std::string message;
    };
    const auto missing = (documents.arena() / "missing.png").string();
    const auto notAFolder = documents.arena() / std::filesystem::u8path(sergei);
    const auto missingPicture = shown(documents.arena() / std::filesystem::u8path(jurgen) /
                                      std::filesystem::u8path(rightCurtain + ".png"));
    const std::vector<Case> cases = {
        {{"explain", "--documents", "C:\\"}, 1, "--documents works on Linux only"},
        {{"render", "--documents", "C:\\"}, 1, "--documents works on Linux only"},
        {{"render", "--input", missing}, 1, missing + ": cannot read it as a PNG"},
        {{"render", "--set", "No such fader=1"}, 2, "unknown fader \"No such fader\""},
        {{"render", "--input", missingPicture}, 1, missingPicture + ": cannot read it as a PNG"},
        {{"render", "--output", shown(notAFolder / "frame.png")},
         1,
         "cannot write " + shown(notAFolder / "frame.png") + ": there is no folder " +
             shown(notAFolder)},
        {{"render", "--set", leftEdge + "=1"}, 2, "unknown fader \"" + leftEdge + "\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        const auto run = runTool(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        expectLines(run.err, {c.message});
    }
}
// Windows hands the tool its arguments in UTF-16: paths and fader names in any characters work,
// whatever the system's code page, and the messages name them as they were given.
TEST_F(WindowsTool, PathsAndFaderNamesInAnyCharacters)
{
    using fixtures::sliceAt;
    documents.writeSetup(
        {{"Fader", {sliceAt(0, 0, 32, 32, leftEdge), sliceAt(32, 0, 32, 32, rightCurtain)}}}, {},
        64, 32);
    std::vector<std::filesystem::path> folders;
    for (const auto& name : {jurgen, sergei, stage})
        folders.push_back(documents.arena() / std::filesystem::u8path(name));
    for (const auto& folder : folders)
        std::filesystem::create_directories(folder);

    // Each folder once for the input and once for the output.
    for (size_t index = 0; index < folders.size(); ++index)
    {
        const auto input = shown(folders[index] / "quadrants.png");
        const auto output = shown(folders[(index + 1) % folders.size()] / "frame.png");
        SCOPED_TRACE(input + " to " + output);
        tool::writePng(input, fixtures::quadrants());
        const auto run = runTool({"render", "--input", input, "--output", output, "--set",
                                  leftEdge + "=0.5", "--set", rightCurtain + "=0"});
        ASSERT_EQ(run.status, 0u) << run.err;
        EXPECT_EQ(run.out, "Wrote " + output + " (64 x 32)\n");

        // The left slice at half opacity, the right one at 0.
        const auto frame = tool::readPng(output, tool::maxPictureSide);
        const struct
        {
            int x, y;
            host::Rgba expected;
        } samples[] = {{8, 8, {255, 0, 0, 128}},
                       {8, 24, {0, 0, 255, 128}},
                       {48, 8, {0, 0, 0, 0}},
                       {48, 24, {0, 0, 0, 0}}};
        for (const auto& sample : samples)
            EXPECT_TRUE(fixtures::nearlyEqual(frame.at(sample.x, sample.y), sample.expected, 3))
                << "(" << sample.x << ", " << sample.y
                << "): " << fixtures::describe(frame.at(sample.x, sample.y));
    }

    // The map into such a folder, over a preview by the plug-in loaded from another.
    const auto plugin = folders[1] / LUMADRAPE_DLL_NAME;
    std::filesystem::copy_file(programFolder() / LUMADRAPE_DLL_NAME, plugin);
    const auto map = folders[2] / "map.svg";
    const auto run =
        runTool({"map", "--preview", "--plugin", shown(plugin), "--output", shown(map)});
    ASSERT_EQ(run.status, 0u) << run.err;
    EXPECT_EQ(run.out, "Wrote " + shown(map) + " (64 x 32, 2 faders)\n");
    std::ifstream file(map, std::ios::binary);
    const std::string svg{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const auto parsed =
        XmlFile::parse(juce::String::fromUTF8(svg.data(), static_cast<int>(svg.size())));
    EXPECT_NE(parsed.root, nullptr) << parsed.refusal;
    expectLines(svg, {">0 " + rightCurtain + "<", ">1 " + leftEdge + "<", "base64,"});
}

TEST_F(WindowsTool, AnArgumentNoTextCanNameIsRefused)
{
    // A lone surrogate: Windows allows it in a file name, UTF-8 has no form for it.
    const auto run =
        runProgram(programFolder() / LUMADRAPE_TOOL_NAME, L" render --output \xD800.png");
    EXPECT_EQ(run.status, 2u);
    expectLines(run.err, {"lumadrape-host: argument 3 is not valid UTF-16 text"});
}

/** A console of the test's own, with a screen that a program can write to and the test read
    back, in a code page without Cyrillic or Japanese; the process's console and standard handles
    are put back as they were when it ends. */
class ConsoleScreen
{
public:
    ConsoleScreen()
    {
        // Under Wine a test without a terminal has a console that has no screens to make.
        FreeConsole();
        AllocConsole();
        SetConsoleOutputCP(437);
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        screen = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                           CONSOLE_TEXTMODE_BUFFER, nullptr);
    }

    ~ConsoleScreen()
    {
        CloseHandle(screen);
        FreeConsole();
        for (const auto& [name, handle] : standardHandles)
            SetStdHandle(name, handle);
    }

    ConsoleScreen(const ConsoleScreen&) = delete;
    ConsoleScreen& operator=(const ConsoleScreen&) = delete;

    HANDLE get() const { return screen; }

    /** What the screen shows, row after row up to the cursor's, as UTF-8. */
    std::string text() const
    {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(screen, &info);
        std::wstring characters(static_cast<size_t>(info.dwSize.X) * (info.dwCursorPosition.Y + 1),
                                L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, characters.data(),
                                    static_cast<DWORD>(characters.size()), {0, 0}, &read);
        return host::utf8Of(characters.substr(0, read)).value_or("<not UTF-16>");
    }

private:
    const std::pair<DWORD, HANDLE> standardHandles[3] = {
        {STD_INPUT_HANDLE, GetStdHandle(STD_INPUT_HANDLE)},
        {STD_OUTPUT_HANDLE, GetStdHandle(STD_OUTPUT_HANDLE)},
        {STD_ERROR_HANDLE, GetStdHandle(STD_ERROR_HANDLE)}};
    HANDLE screen = INVALID_HANDLE_VALUE;
};

// In a console the tool writes as the console takes any character, whatever its code page.
TEST_F(WindowsTool, MessagesInAConsoleShowEveryCharacter)
{
    documents.writeSetup({{"Fader", {fixtures::slice("A")}}});
    const auto folder = documents.arena() / std::filesystem::u8path(sergei + " " + stage);
    std::filesystem::create_directories(folder);
    const auto map = shown(folder / "map.svg");

    const ConsoleScreen console;
    ASSERT_NE(console.get(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(runTool({"map", "--output", map}, console.get()).status, 0u);
    expectLines(console.text(), {"Wrote " + map + " (1920 x 1080, 1 fader)"});
}
} // namespace

namespace
{
/** Preset names that Windows reads as devices, and names that only look like them. */
const struct
{
    const char* preset;
    bool device;
} presetNames[] = {
    {"COM1", true},   {"nul", true},     {"LPT1.txt", true}, {"con ", true},
    {"Aux.", true},   {"prn.tar", true}, {"com9", true},     {"LPT\xc2\xb9", true},
    {"COM10", false}, {"NULL", false},   {"Console", false}, {"LPT", false},
};
} // namespace

// A preset named like a device would open a serial or parallel port (which a DMX interface may
// be) or the console: explain says it is refused, and the effect reads the setup's own screens.
TEST_F(WindowsTool, APresetNamedLikeADeviceIsNeverOpened)
{
    for (const auto& name : presetNames)
    {
        SCOPED_TRACE(name.preset);
        documents.writeSetup({{"Fader", {slice("from setup")}}}, name.preset);
        const auto explain = runTool({"explain"});
        EXPECT_EQ(explain.status, 0u) << explain.err;
        const auto preset = documents.arena() / "Presets" / "Advanced Output" /
                            std::filesystem::u8path(std::string(name.preset) + ".xml");
        const auto outcome =
            name.device ? ": refused: not a regular file (a device name)" : ": not found";
        expectLines(explain.out, {"  looked for at:     " + preset.u8string() + outcome +
                                      ", so the setup file's own screens are read\n",
                                  "0      \"from setup\""});
    }
}

TEST_F(WindowsTool, ACompositionInTheDeviceNamespaceIsNeverOpened)
{
    documents.writeSetup({{"Fader", {slice("a")}}});
    const auto composition = documents.writeComposition("Show");
    const struct
    {
        std::string path;
        std::string outcome;
    } cases[] = {
        {"\\\\.\\COM1", ": refused: not a regular file (a device name)"},
        {"\\\\?\\GLOBALROOT\\Device\\Null", ": refused: not a regular file (a device name)"},
        {"\\\\?\\" + composition.string(), ": found, \"Show\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        documents.writeConfiguration(c.path);
        const auto explain = runTool({"explain"});
        EXPECT_EQ(explain.status, 0u) << explain.err;
        // The path as the tool shows it is the one JUCE makes of it; the outcome follows it.
        expectLines(explain.out, {"Composition named:   \"" + c.path + "\"\n", c.outcome + "\n"});
    }
}
