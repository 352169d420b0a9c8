#include "host/GLState.h"
#include "tests/support/FaderNameCases.h"
#include "tests/support/TestPattern.h"
#include "tests/windows/WindowsHost.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
using fixtures::slice;
using fixtures::sliceAt;
using host::Pixels;

/** Makes the thread's context not current for the object's lifetime, as when a host calls
    without one; the context is current again afterwards. */
class NoCurrentContext
{
public:
    NoCurrentContext() : deviceContext(wglGetCurrentDC()), context(wglGetCurrentContext())
    {
        wglMakeCurrent(nullptr, nullptr);
    }
    ~NoCurrentContext() { wglMakeCurrent(deviceContext, context); }
    NoCurrentContext(const NoCurrentContext&) = delete;
    NoCurrentContext& operator=(const NoCurrentContext&) = delete;

private:
    HDC deviceContext;
    HGLRC context;
};

/** A pixel of a rendered frame and the opacity at which it shows the input. */
struct Sample
{
    int x;
    int y;
    float opacity;
};

/** Expects the frame to show the input at every sample, faded to the sample's opacity. */
void expectSamples(const host::Pixels& frame, const host::Pixels& input,
                   const std::vector<Sample>& samples)
{
    for (const auto& s : samples)
    {
        const auto expected = fixtures::scaled(input.at(s.x, s.y), s.opacity);
        EXPECT_TRUE(fixtures::nearlyEqual(frame.at(s.x, s.y), expected))
            << "at (" << s.x << ", " << s.y << "): " << fixtures::describe(frame.at(s.x, s.y))
            << ", expected " << fixtures::describe(expected);
    }
}

using Registration = WindowsPluginTest;

TEST_F(Registration, ParametersComeFromTheSetupInTheShellsDocumentsFolder)
{
    documents.writeSetup({{"Fader", {slice("Left"), slice("Right", false)}},
                          {"Projector", {slice("Wall")}},
                          {"LEFT FADERS", {slice("A slice name over 16 bytes")}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);

    const auto* info = plugin.getInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(std::memcmp(info->PluginUniqueID, "QK27", 4), 0);
    EXPECT_EQ(std::memcmp(info->PluginName, "Lumadrape\0\0\0\0\0\0\0", 16), 0);
    EXPECT_EQ(info->PluginType, FF_EFFECT);

    // Within a screen the slices come in the reverse of the file's order.
    EXPECT_EQ(faderNames(), (std::vector<std::string>{"Right", "Left", "A slice name ove"}));
    const float defaults[] = {0.0f, 1.0f, 1.0f};
    for (FFUInt32 index = 0; index < 3; ++index)
    {
        SCOPED_TRACE("parameter " + std::to_string(index));
        EXPECT_EQ(plugin.getParameterType(index), FF_TYPE_STANDARD);
        EXPECT_EQ(plugin.getParameterDefault(index), defaults[index]);
        const auto range = plugin.getParameterRange(index);
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(range->min, 0.0f);
        EXPECT_EQ(range->max, 1.0f);
    }

    auto* instance = instantiate(composition);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(plugin.getParameter(instance, 0), 0.0f);
    EXPECT_EQ(plugin.setParameter(instance, 2, 0.25f), FF_SUCCESS);
    EXPECT_EQ(plugin.getParameter(instance, 2), 0.25f);
    EXPECT_EQ(plugin.getParameterDisplay(instance, 2), "0.250000");
    EXPECT_EQ(plugin.setParameter(instance, 3 + afterFaders, 0.25f), FF_FAIL);
}

TEST_F(Registration, HostsThatShowGroupsAndDisplayNamesSeeEveryFadersScreenAndFullName)
{
    documents.writeSetup({{"Left Faders", {slice("BG"), slice("A slice name over 16 bytes")}},
                          {"Right Faders", {slice("BG")}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    const std::vector<std::string> groups = {"Left Faders", "Left Faders", "Right Faders"};
    const std::vector<std::string> names = {"A slice name over 16 bytes", "BG", "BG"};
    auto* instance = instantiate(composition);
    ASSERT_NE(instance, nullptr);
    for (FFUInt32 index = 0; index < 3; ++index)
    {
        EXPECT_EQ(plugin.getParameterGroup(index), groups[index]);
        EXPECT_EQ(plugin.getParameterDisplayName(instance, index), names[index]);
    }

    // Only the names their 16-byte fields do not show whole have an event: the long one, and the
    // right "BG", registered as "BG 2". Each is handed out once.
    EXPECT_EQ(faderNames(), (std::vector<std::string>{"A slice name ove", "BG", "BG 2"}));
    const auto events = plugin.takeParameterEvents(instance, 3);
    ASSERT_TRUE(events.has_value());
    ASSERT_EQ(events->size(), 2u);
    EXPECT_EQ((*events)[0].ParameterNumber, 0u);
    EXPECT_EQ((*events)[1].ParameterNumber, 2u);
    for (const auto& event : *events)
        EXPECT_EQ(event.eventFlags, FF_EVENT_FLAG_DISPLAY_NAME);
    EXPECT_EQ(plugin.getNumParameterEvents(instance), 0u);
}

// The faders register under the same names as on every platform: Linux's tests take the same cases.
TEST_F(Registration, FadersRegisterUnderNamesNoOtherFaderHas)
{
    for (const auto& c : fixtures::faderNameCases())
    {
        SCOPED_TRACE(c.what);
        documents.writeSetup(c.screens);
        ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
        EXPECT_EQ(faderNames(), c.names);
        auto* instance = instantiate(composition);
        ASSERT_NE(instance, nullptr);
        const auto fullNames = c.fullNames();
        for (FFUInt32 index = 0; index < fullNames.size(); ++index)
            EXPECT_EQ(plugin.getParameterDisplayName(instance, index), fullNames[index]);
        EXPECT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
        EXPECT_EQ(plugin.deinitialise(), FF_SUCCESS);
    }
}

TEST_F(Registration, WithoutASetupThereAreOnlyTheSparesAndTheOptionAndTheEffectStillRuns)
{
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    EXPECT_EQ(plugin.getNumParameters(), afterFaders);

    auto* instance = instantiate(composition);
    ASSERT_NE(instance, nullptr);
    const host::InputTexture input{pattern()};
    const host::OutputFramebuffer output{width, height, {9, 9, 9, 9}};
    EXPECT_EQ(process(instance, input, output), FF_SUCCESS);
    EXPECT_EQ(output.read(), (Pixels{width, height, {0, 0, 0, 0}}));
}

// The host found SetLogCallback by its undecorated name and handed its log function over, as
// hosts of FFGL 2.2 and later do once they have loaded the DLL: the host's start is told there.
TEST_F(Registration, TakesTheHostsLogAndRunsAsBeforeWhetherOrNotItHasOne)
{
    documents.writeSetup({{"Fader", {slice("Left"), slice("Right")}}});
    EXPECT_TRUE(plugin.exportsSetLogCallback());
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    const auto lines = plugin.logLines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string told = "Lumadrape: 2 faders: 2 of \"Fader\", read from ";
    EXPECT_EQ(lines[0].substr(0, told.size()), told);
    EXPECT_NE(lines[0].find("\\Resolume Arena\\Preferences\\AdvancedOutput.xml"), std::string::npos)
        << lines[0];

    auto* instance = instantiate(composition);
    ASSERT_NE(instance, nullptr);
    const host::InputTexture input{pattern()};
    const host::OutputFramebuffer output{width, height, {9, 9, 9, 9}};
    EXPECT_EQ(process(instance, input, output), FF_SUCCESS);

    plugin.handOverLog(PluginLibrary::LogHandover::null);
    EXPECT_EQ(process(instance, input, output), FF_SUCCESS);
    EXPECT_EQ(plugin.logLines(), lines);
}

TEST_F(Registration, APresetNamedLikeADeviceLeavesTheSetupsOwnFaders)
{
    // Windows opens a device for these names, whatever the folder and the extension.
    for (const auto* preset : {"COM1", "nul", "LPT1.txt", "con ", "Aux.", "com\xc2\xb9"})
    {
        SCOPED_TRACE(preset);
        documents.writeSetup({{"Fader", {slice("from setup")}}}, preset);
        ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
        EXPECT_EQ(faderNames(), (std::vector<std::string>{"from setup"}));
        EXPECT_EQ(plugin.deinitialise(), FF_SUCCESS);
    }
}

class Rendering : public WindowsPluginTest
{
protected:
    /** Initialises the plug-in and makes an instance for the composition with its first fader
        all the way up; null when any of that fails. */
    FFInstanceID instanceWithFirstFaderUp()
    {
        if (plugin.initialise() != FF_SUCCESS)
            return nullptr;
        auto* instance = instantiate(composition);
        if (instance == nullptr || plugin.setParameter(instance, 0, 1.0f) != FF_SUCCESS)
            return nullptr;
        return instance;
    }
};

TEST_F(Rendering, DrawsTheInputInsideEachSliceByItsFaderAtSamplePoints)
{
    // Parameter 0 is the last slice written: the one on the right.
    documents.writeSetup({{"Fader", {sliceAt(8, 4, 16, 16), sliceAt(40, 10, 12, 12)}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    auto* instance = instantiate(composition);
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(plugin.setParameter(instance, 0, 1.0f), FF_SUCCESS);
    ASSERT_EQ(plugin.setParameter(instance, 1, 0.5f), FF_SUCCESS);

    // The picture fills only part of a larger texture, as hosts allocate them.
    const auto input = pattern();
    const host::InputTexture texture{input, 2 * width, height + 8};
    const host::OutputFramebuffer output{width, height, {9, 9, 9, 9}};
    ASSERT_EQ(process(instance, texture, output), FF_SUCCESS);
    const std::vector<Sample> samples = {
        {9, 5, 0.5f},   {16, 12, 0.5f}, {23, 19, 0.5f}, // the left slice's corners and centre
        {41, 11, 1.0f}, {46, 16, 1.0f}, {51, 21, 1.0f}, // the right slice's
        {2, 2, 0.0f},   {30, 12, 0.0f}, {62, 30, 0.0f}, // outside both
        {16, 24, 0.0f}, {46, 6, 0.0f},                  // just below and above them
    };
    expectSamples(output.read(), input, samples);
}

// "Slices from" through the DLL's plugMain: its elements, and an instance on layer 2 that draws
// the slice of layer 2 alone where the composition's slice lies over it.
TEST_F(Rendering, AnInstanceOnALayerDrawsTheSlicesOfThatLayerAlone)
{
    auto fromLayer2 = sliceAt(8, 4, 40, 20, "Layer 2's");
    fromLayer2.inputSource = "3:2";
    auto fromGroup1 = sliceAt(0, 0, 8, 8, "Group 1's");
    fromGroup1.inputSource = "1:1";
    documents.writeSetup(
        {{"Fader", {sliceAt(24, 10, 32, 18, "Composition's"), fromLayer2, fromGroup1}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    constexpr FFUInt32 option = 3 + spares;
    EXPECT_EQ(plugin.getParameterName(option), "Slices from");
    EXPECT_EQ(plugin.getParameterType(option), FF_TYPE_OPTION);
    EXPECT_EQ(plugin.getParameterElements(option),
              (std::vector<PluginLibrary::ParameterElement>{
                  {"Composition", 0.0f}, {"Group 1", 10001.0f}, {"Layer 2", 30002.0f}}));

    auto* instance = instantiate(composition);
    ASSERT_NE(instance, nullptr);
    for (FFUInt32 index = 0; index < 3; ++index)
        ASSERT_EQ(plugin.setParameter(instance, index, 1.0f), FF_SUCCESS);
    ASSERT_EQ(plugin.setParameter(instance, option, 30002.0f), FF_SUCCESS);
    EXPECT_EQ(plugin.getParameterDisplay(instance, option), "Layer 2");

    const auto input = pattern();
    const host::InputTexture texture{input};
    const host::OutputFramebuffer output{width, height, {9, 9, 9, 9}};
    ASSERT_EQ(process(instance, texture, output), FF_SUCCESS);
    expectSamples(output.read(), input,
                  {
                      {10, 6, 1.0f},  {40, 20, 1.0f}, // layer 2's, beside and under the other's
                      {50, 24, 0.0f}, {4, 4, 0.0f},   // the composition's and group 1's alone
                  });
    EXPECT_EQ(plugin.getParameterVisibility(1, instance), FF_TRUE);
    EXPECT_EQ(plugin.getParameterVisibility(2, instance), FF_FALSE);
}

// An ellipse of four curves with a smaller one cut out by a mask whose "Invert" is off: the
// ring is drawn, the hole is not, and neither is what lies outside the circle but inside the
// polygon of its twelve points.
TEST_F(Rendering, DrawsTheCurvesOfAnEllipseAndTheHoleItsMaskCutsOut)
{
    auto ring = sliceAt(0, 0, width, height);
    ring.inputContour = fixtures::ellipse(32, 16, 15, 15);
    ring.inputContourSegments = "CCCC";
    ring.mask = fixtures::ellipse(32, 16, 6, 6);
    ring.maskSegments = "CCCC";
    ring.maskInvert = false;
    documents.writeSetup({{"Fader", {ring}}});
    auto* instance = instanceWithFirstFaderUp();
    ASSERT_NE(instance, nullptr);

    const auto input = pattern();
    const host::InputTexture texture{input};
    const host::OutputFramebuffer output{width, height, {9, 9, 9, 9}};
    ASSERT_EQ(process(instance, texture, output), FF_SUCCESS);
    // Each sample's distance from the centre, from its pixel's centre.
    const std::vector<Sample> samples = {
        {42, 16, 1.0f}, // 10.5: in the ring
        {41, 6, 1.0f},  // 13.4: inside the circle, outside the diamond of its anchors
        {22, 26, 1.0f}, // 14.2: the same, at the bottom left
        {43, 5, 0.0f},  // 15.6: outside the circle, inside the polygon of its points
        {21, 27, 0.0f}, // 15.6: the same, at the bottom left
        {32, 16, 0.0f}, // 0.7: in the hole
        {35, 19, 0.0f}, // 4.9: in the hole, near its edge
        {2, 2, 0.0f},   // outside the slice's outline
    };
    expectSamples(output.read(), input, samples);
}

// A host that renders top-left asks capability 16, enables it on the instance and from then on
// hands the frames over the other way up; the picture stays the same.
TEST_F(Rendering, TheTopLeftOrientationShowsTheSamePicture)
{
    documents.writeSetup({{"Fader", {sliceAt(8, 4, 16, 16), sliceAt(20, 10, 32, 18)}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    EXPECT_EQ(plugin.getCapability(FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION), FF_SUPPORTED);
    EXPECT_EQ(plugin.enableCapability(nullptr, FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION), FF_FAIL);
    auto* instance = instantiate(composition);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(plugin.enableCapability(instance, FF_CAP_SET_TIME), FF_FAIL);
    ASSERT_EQ(plugin.setParameter(instance, 0, 0.75f), FF_SUCCESS);
    ASSERT_EQ(plugin.setParameter(instance, 1, 0.5f), FF_SUCCESS);

    const host::InputTexture bottomFirst{pattern(), 2 * width, height + 8};
    const host::InputTexture topFirst{
        pattern(), 2 * width, height + 8, {255, 0, 255, 255}, host::RowOrder::topFirst};
    const host::OutputFramebuffer output{width, height};
    ASSERT_EQ(process(instance, bottomFirst, output), FF_SUCCESS);
    const auto expected = output.read();
    EXPECT_EQ(plugin.enableCapability(instance, FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION), FF_SUCCESS);
    ASSERT_EQ(process(instance, topFirst, output), FF_SUCCESS);
    EXPECT_EQ(output.read(host::RowOrder::topFirst), expected);
}

// While the host runs, a slice moved in the setup is drawn where it is now at the frames that
// follow, by the fader the host was shown for it.
TEST_F(Rendering, FollowsASliceMovedWhileTheHostRuns)
{
    const auto screenWithSliceAt = [](float left, float top)
    {
        auto moving = sliceAt(left, top, 16, 16);
        moving.uniqueId = 11;
        return std::vector<fixtures::ScreenSpec>{{"Fader", {moving}, true, 7}};
    };
    documents.writeSetup(screenWithSliceAt(8, 4));
    auto* instance = instanceWithFirstFaderUp();
    ASSERT_NE(instance, nullptr);

    const auto input = pattern();
    const host::InputTexture texture{input};
    const host::OutputFramebuffer output{width, height};
    const auto showsOnlyAt = [&](int x, int y, int otherX, int otherY)
    {
        return [&output, &input, x, y, otherX, otherY]
        {
            const auto frame = output.read();
            return frame.at(x, y) == input.at(x, y) &&
                   frame.at(otherX, otherY) == host::Rgba{0, 0, 0, 0};
        };
    };
    ASSERT_TRUE(framesUntil(instance, texture, output, showsOnlyAt(16, 12, 48, 20)));

    documents.writeSetup(screenWithSliceAt(40, 12));
    EXPECT_TRUE(framesUntil(instance, texture, output, showsOnlyAt(48, 20, 16, 12)));
}

// A slice added while the host runs takes the first spare: shown, named after the slice and its
// screen, at the slice's default, with an event for each, and drawn by it.
TEST_F(Rendering, ASliceAddedWhileTheHostRunsTakesTheFirstSpare)
{
    auto first = sliceAt(8, 4, 16, 16, "First");
    first.uniqueId = 11;
    documents.writeSetup({{"Fader", {first}, true, 7}});
    auto* instance = instanceWithFirstFaderUp();
    ASSERT_NE(instance, nullptr);
    constexpr FFUInt32 spare = 1;
    ASSERT_EQ(plugin.getParameterVisibility(spare, instance), FF_FALSE);

    auto added = sliceAt(40, 12, 16, 16, "Added");
    added.uniqueId = 12;
    documents.writeSetup({{"Fader", {added, first}, true, 7}});
    const host::InputTexture texture{pattern()};
    const host::OutputFramebuffer output{width, height};
    ASSERT_TRUE(framesUntil(instance, texture, output,
                            [&] { return plugin.getNumParameterEvents(instance) == 1u; }));

    const auto events = plugin.takeParameterEvents(instance, 4);
    ASSERT_TRUE(events.has_value());
    ASSERT_EQ(events->size(), 1u);
    EXPECT_EQ(events->front().ParameterNumber, spare);
    EXPECT_EQ(events->front().eventFlags,
              FF_EVENT_FLAG_VISIBILITY | FF_EVENT_FLAG_DISPLAY_NAME | FF_EVENT_FLAG_VALUE);
    EXPECT_EQ(plugin.getParameterVisibility(spare, instance), FF_TRUE);
    EXPECT_EQ(plugin.getParameterDisplayName(instance, spare), "Added (Fader)");
    EXPECT_EQ(plugin.getParameter(instance, spare), 1.0f);

    ASSERT_EQ(process(instance, texture, output), FF_SUCCESS);
    const auto frame = output.read();
    EXPECT_EQ(frame.at(48, 20), pattern().at(48, 20));
    EXPECT_EQ(frame.at(16, 12), pattern().at(16, 12));
    EXPECT_EQ(frame.at(32, 28), (host::Rgba{0, 0, 0, 0}));
}

using Instantiation = WindowsPluginTest;

TEST_F(Instantiation, AfterTheSetupLostAFaderSliceHasTheHostsFadersAndLeavesNoGLObjectBehind)
{
    documents.writeSetup({{"Fader", {slice("a"), slice("b")}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    documents.writeSetup({{"Fader", {slice("a")}}});

    const auto namesBefore = host::GLObjectNames::capture();
    auto* instance = plugin.instantiate(composition);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(plugin.getParameter(instance, 1), 1.0f) << "the fader the host was shown";
    EXPECT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
    EXPECT_EQ(host::GLObjectNames::capture(), namesBefore);
}

TEST_F(Instantiation, WithoutACurrentContextFailsAndSucceedsOnceTheHostHasOne)
{
    documents.writeSetup({{"Fader", {sliceAt(0, 0, width, height)}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    {
        // The GL entry points cannot be loaded without a context, so the call fails safely.
        const NoCurrentContext released;
        EXPECT_EQ(instantiate(composition), nullptr);
    }
    auto* instance = instantiate(composition);
    ASSERT_NE(instance, nullptr);
    const host::InputTexture input{pattern()};
    const host::OutputFramebuffer output{width, height};
    ASSERT_EQ(plugin.setParameter(instance, 0, 1.0f), FF_SUCCESS);
    EXPECT_EQ(process(instance, input, output), FF_SUCCESS);
    EXPECT_EQ(output.read(), pattern());
}

using ContextState = WindowsPluginTest;

TEST_F(ContextState, EveryHostCallHandsTheContextBackAsTheHostGaveIt)
{
    expectEveryHostCallHandsTheContextBack(documents);
}
} // namespace
