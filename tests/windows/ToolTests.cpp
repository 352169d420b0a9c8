// lumadrape-host.exe run as a user runs it on Windows, on the Documents folder the shell reports:
// explain, params and render, on the GL driver of the machine it runs on.

#include "host/tool/Arguments.h"
#include "host/tool/PngFile.h"
#include "tests/support/RenderedPictures.h"
#include "tests/support/WindowsDocuments.h"
#include "tests/windows/WindowsHost.h"

#include "ffgl/WindowsApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using fixtures::slice;

struct ToolRun
{
    DWORD status = 0;
    std::string out;
    std::string err;
};

/** A temporary file that a child process can write to through an inherited handle; deleted when
    it is closed. */
class CapturedStream
{
public:
    CapturedStream()
    {
        wchar_t folder[MAX_PATH] = {};
        wchar_t path[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        GetTempFileNameW(folder, L"lum", 0, path);
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        handle = CreateFileW(path, GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                             nullptr);
    }
    ~CapturedStream() { CloseHandle(handle); }
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    HANDLE get() const { return handle; }

    /** Everything written so far, without the carriage returns of text mode. */
    std::string text() const
    {
        std::string result;
        SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(handle, buffer, sizeof(buffer), &read, nullptr) && read > 0)
            for (DWORD i = 0; i < read; ++i)
                if (buffer[i] != '\r')
                    result += buffer[i];
        return result;
    }

private:
    HANDLE handle = INVALID_HANDLE_VALUE;
};

/** Runs the tool that the build puts beside the test program with the arguments, and waits for
    it. */
ToolRun runTool(const std::vector<std::string>& arguments)
{
    const auto tool = programFolder() / LUMADRAPE_TOOL_NAME;
    std::wstring commandLine = L"\"" + tool.wstring() + L"\"";
    // Quotes only around spaces: before a closing quote, a backslash would escape it.
    for (const auto& argument : arguments)
    {
        const auto wide = std::filesystem::path(argument).wstring();
        commandLine +=
            argument.find(' ') == std::string::npos ? L" " + wide : L" \"" + wide + L"\"";
    }

    const CapturedStream out;
    const CapturedStream err;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process))
        throw std::runtime_error("cannot start " + tool.string());

    ToolRun run;
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.out = out.text();
    run.err = err.text();
    return run;
}

void expectLines(const std::string& output, const std::vector<std::string>& lines)
{
    for (const auto& line : lines)
        EXPECT_NE(output.find(line), std::string::npos) << line << "\nin\n" << output;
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
         "Parameters: 2, in this order"});

    // params loads the DLL that sits beside the tool.
    const auto params = runTool({"params"});
    EXPECT_EQ(params.status, 0u) << params.err;
    expectLines(params.out, {"Identifier:   QK27\n", "Right", "Left"});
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
    const std::vector<Case> cases = {
        {{"explain", "--documents", "C:\\"}, 1, "--documents works on Linux only"},
        {{"render", "--documents", "C:\\"}, 1, "--documents works on Linux only"},
        {{"render", "--input", missing}, 1, missing + ": cannot read it as a PNG"},
        {{"render", "--set", "No such fader=1"}, 2, "unknown fader \"No such fader\""},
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
