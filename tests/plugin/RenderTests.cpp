#include "tests/plugin/LumadrapeHost.h"
#include "tests/support/TestPattern.h"

#include <limits>
#include <string>
#include <vector>

namespace
{
using fixtures::sliceAt;
using host::Pixels;
using host::Rgba;

constexpr Rgba transparent{0, 0, 0, 0};

bool inside(float x, float y, float left, float top, float right, float bottom)
{
    return x > left && x < right && y > top && y < bottom;
}

class Rendering : public LumadrapeTest
{
protected:
    /** Initialises the plug-in on the setup and makes an instance for the composition. */
    FFInstanceID start(const std::vector<fixtures::SliceSpec>& slices)
    {
        home.writeSetup({{"Fader", slices}});
        EXPECT_EQ(plugin.initialise(), FF_SUCCESS);
        auto* instance = instantiate(composition);
        EXPECT_NE(instance, nullptr);
        return instance;
    }

    /** Sets the parameters in index order and renders one frame of the pattern. */
    Pixels render(FFInstanceID instance, const std::vector<float>& values)
    {
        for (FFUInt32 index = 0; index < values.size(); ++index)
            EXPECT_EQ(plugin.setParameter(instance, index, values[index]), FF_SUCCESS);
        EXPECT_EQ(process(instance, input, output), FF_SUCCESS);
        return output.read();
    }

    host::InputTexture input{pattern()};
    host::OutputFramebuffer output{width, height, {9, 9, 9, 9}};
};

TEST_F(Rendering, OneSliceAtHalfShowsHalfTheInputThereAndNothingElsewhere)
{
    // Slices are stored in reverse file order, so the parameter of the first slice written is 1.
    auto* instance = start({sliceAt(8, 4, 16, 16), sliceAt(40, 10, 10, 10)});
    const auto frame = render(instance, {0.0f, 0.5f});
    EXPECT_EQ(differences(frame, [](float x, float y)
                          { return inside(x, y, 8, 4, 24, 20) ? 0.5f : 0.0f; }),
              std::vector<std::string>{});
    EXPECT_EQ(frame.at(10, 10)[3], 128) << "alpha is faded as well";
}

TEST_F(Rendering, EverythingAtZeroIsTransparentBlack)
{
    auto* instance = start({sliceAt(8, 4, 16, 16), sliceAt(0, 0, width, height)});
    EXPECT_EQ(render(instance, {0.0f, 0.0f}), (Pixels{width, height, transparent}));
}

TEST_F(Rendering, OverlappingSlicesShowTheInputOnce)
{
    auto* instance = start({sliceAt(8, 4, 24, 20), sliceAt(20, 8, 30, 20)});
    const auto frame = render(instance, {1.0f, 1.0f});
    EXPECT_EQ(differences(frame,
                          [](float x, float y) {
                              return inside(x, y, 8, 4, 32, 24) || inside(x, y, 20, 8, 50, 28)
                                         ? 1.0f
                                         : 0.0f;
                          }),
              std::vector<std::string>{});
}

// Slices next to each other at one value may be drawn together; each frame must still show its
// own values in parameter order, whatever the frame before it set.
TEST_F(Rendering, EachFrameShowsItsOwnValuesWhateverTheFrameBeforeSet)
{
    struct Area
    {
        float left, top, right, bottom;
    };
    // In parameter order (the reverse of the file's); the middle slice overlaps both others.
    const Area areas[] = {{36, 4, 56, 24}, {16, 8, 40, 24}, {4, 4, 24, 24}};
    auto* instance = start({sliceAt(4, 4, 20, 20), sliceAt(16, 8, 24, 16), sliceAt(36, 4, 20, 20)});

    const std::vector<std::vector<float>> frames = {
        {0.5f, 0.5f, 0.5f},   {0.5f, 0.25f, 0.5f}, {1.0f, 0.0f, 1.0f}, {0.25f, 0.25f, 0.0f},
        {0.75f, 0.5f, 0.25f}, {0.2f, 0.9f, 0.6f},  {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.75f},
        {0.5f, 0.5f, 0.5f},   {1.0f, 1.0f, 1.0f}};
    for (const auto& values : frames)
    {
        // Each slice goes over what the earlier ones drew; the input is opaque.
        const auto opacityAt = [&](float x, float y)
        {
            float opacity = 0.0f;
            for (size_t i = 0; i < values.size(); ++i)
            {
                const auto& a = areas[i];
                if (inside(x, y, a.left, a.top, a.right, a.bottom))
                    opacity = values[i] + opacity * (1.0f - values[i]);
            }
            return opacity;
        };
        EXPECT_EQ(differences(render(instance, values), opacityAt), std::vector<std::string>{})
            << "values " << ::testing::PrintToString(values);
    }
}

// Opacities travel to the shader in blocks of a few thousand slices; every slice must get its own
// value, on both sides of a block's end.
TEST_F(Rendering, EverySliceShowsItsOwnValueAcrossManySlices)
{
    // One pixel per slice, row by row, on an output wide enough to give each its own.
    constexpr int slices = 4100;
    constexpr int wide = 128;
    constexpr int tall = (slices + wide - 1) / wide;
    std::vector<fixtures::SliceSpec> file;
    for (int slice = slices - 1; slice >= 0; --slice) // parameters run opposite to the file
        file.push_back(
            sliceAt(static_cast<float>(slice % wide), static_cast<float>(slice / wide), 1, 1));
    home.writeSetup({{"Fader", file}}, {}, wide, tall);
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    auto* instance = instantiate({0, 0, wide, tall});
    ASSERT_NE(instance, nullptr);

    const auto valueOf = [](int slice)
    {
        return static_cast<float>(slice + 1) / slices;
    };
    for (int slice = 0; slice < slices; ++slice)
        ASSERT_EQ(plugin.setParameter(instance, static_cast<FFUInt32>(slice), valueOf(slice)),
                  FF_SUCCESS);
    const host::Rgba colour{200, 100, 50, 255};
    const host::InputTexture plain{Pixels{wide, tall, colour}};
    const host::OutputFramebuffer wideOutput{wide, tall};
    ASSERT_EQ(process(instance, plain, wideOutput), FF_SUCCESS);

    const auto frame = wideOutput.read();
    std::vector<int> wrong;
    for (int slice = 0; slice < slices; ++slice)
        if (!fixtures::nearlyEqual(frame.at(slice % wide, slice / wide),
                                   fixtures::scaled(colour, valueOf(slice))))
            wrong.push_back(slice);
    EXPECT_EQ(wrong, std::vector<int>{});
}

// Hosts that render top-left enable that orientation on an instance and from then on hand over
// the input, and read the output, with the top image row first. The picture is the same, pixel
// for pixel, whether the host enables it before the first frame or between frames.
TEST_F(Rendering, TheTopLeftOrientationShowsTheSamePicture)
{
    fixtures::SliceSpec notched = sliceAt(0, 0, width, height);
    notched.mask = {{8, 4}, {20, 4}, {20, 16}, {44, 16}, {44, 4}, {56, 4}, {56, 28}, {8, 28}};
    auto* instance = start({sliceAt(2, 2, 20, 12), notched, sliceAt(30, 10, 32, 20)});
    const std::vector<float> values = {0.75f, 0.5f, 0.25f};
    const auto setValues = [&](FFInstanceID target)
    {
        for (FFUInt32 index = 0; index < values.size(); ++index)
            EXPECT_EQ(plugin.setParameter(target, index, values[index]), FF_SUCCESS);
    };
    const auto enableTopLeft = [&](FFInstanceID target)
    {
        EXPECT_EQ(plugin.enableCapability(target, FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION), FF_SUCCESS);
    };
    // Content in only part of the texture, as hosts often allocate.
    const host::InputTexture bottomFirst{pattern(), 2 * width + 8, 3 * height};
    const host::InputTexture topFirst{
        pattern(), 2 * width + 8, 3 * height, {255, 0, 255, 255}, host::RowOrder::topFirst};

    setValues(instance);
    ASSERT_EQ(process(instance, bottomFirst, output), FF_SUCCESS);
    const auto expected = output.read();
    ASSERT_NE(expected, (Pixels{width, height, transparent}));

    auto* early = instantiate(composition);
    ASSERT_NE(early, nullptr);
    enableTopLeft(early);
    setValues(early);
    ASSERT_EQ(process(early, topFirst, output), FF_SUCCESS);
    EXPECT_EQ(output.read(host::RowOrder::topFirst), expected) << "enabled before the first frame";

    // The first instance, which has drawn bottom first, turns top first between two frames.
    enableTopLeft(instance);
    ASSERT_EQ(process(instance, topFirst, output), FF_SUCCESS);
    EXPECT_EQ(output.read(host::RowOrder::topFirst), expected) << "enabled between frames";
}

// Hosts often hand over a texture larger than its content, and one of another size from frame to
// frame: each frame samples the content part of its own input alone, from the first frame on.
TEST_F(Rendering, EachFrameSamplesOnlyTheContentPartOfItsOwnInput)
{
    auto* instance = start({sliceAt(0, 0, width, height)});
    EXPECT_EQ(plugin.setParameter(instance, 0, 1.0f), FF_SUCCESS);
    const host::InputTexture padded{pattern(), 2 * width + 8, 3 * height};
    const host::InputTexture wide{pattern(), 2 * width, height};
    const host::InputTexture tall{pattern(), width, 4 * height};
    const struct
    {
        const char* texture;
        const host::InputTexture& input;
    } frames[] = {
        {"wider and taller than its content", padded},
        {"wider", wide},
        {"the size of its content", input},
        {"taller", tall},
        {"the same taller one again", tall},
        {"the wider one again", wide},
    };
    for (const auto& frame : frames)
    {
        SCOPED_TRACE(frame.texture);
        ASSERT_EQ(process(instance, frame.input, output), FF_SUCCESS);
        EXPECT_EQ(output.read(), pattern());
    }
}

// The host shows the faders of the setup the prototype read when the host started; an instance
// made after the setup changed must fade with each of them the slice the host names by it. A
// slice added since is drawn by the spare it took, at its default.
TEST_F(Rendering, EachFaderFadesTheSliceTheHostShowsItForAfterTheSetupChanged)
{
    const Area a{4, 4, 16, 16}, b{40, 4, 16, 16}, c{24, 16, 12, 12};
    const auto left = sliceIn("Left", 11, a);
    const auto right = sliceIn("Right", 12, b);
    const auto added = sliceIn("Added", 13, c);
    const auto leftMoved = sliceIn("Left", 11, c);

    struct Case
    {
        const char* change;
        fixtures::ScreenSpec now;
        std::vector<float> values; ///< 0 "Right", 1 "Left", then the first spare
        std::vector<Area> drawn;
    };
    const Case cases[] = {
        {"none", {"Fader", {left, right}}, {0.0f, 1.0f}, {a}},
        {"a slice added first in the file", {"Fader", {added, left, right}}, {0.0f, 1.0f}, {a, c}},
        {"a slice added last in the file", {"Fader", {left, right, added}}, {0.0f, 1.0f}, {a, c}},
        {"a slice added, its spare at 0",
         {"Fader", {left, added, right}},
         {1.0f, 1.0f, 0.0f},
         {a, b}},
        {"the faded slice deleted", {"Fader", {right}}, {0.0f, 1.0f}, {}},
        {"the other slice deleted", {"Fader", {left}}, {0.0f, 1.0f}, {a}},
        {"the faded slice moved", {"Fader", {leftMoved, right}}, {0.0f, 1.0f}, {c}},
        {"the screen renamed", {"Projector", {left, right}}, {1.0f, 1.0f}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        home.writeSetup({{"Fader", {left, right}, true, 7}});
        ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
        auto now = c.now;
        now.uniqueId = 7;
        home.writeSetup({now});

        auto* instance = instantiate(composition);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(plugin.getNumParameters(), 2u + afterFaders);
        EXPECT_TRUE(showsOnly(render(instance, c.values), c.drawn));
        EXPECT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
        EXPECT_EQ(plugin.deinitialise(), FF_SUCCESS);
    }
}

TEST_F(Rendering, AConcaveMaskIsDrawnInItsShapeWithItsNotchLeftOut)
{
    // A "U": two arms joined at the bottom, with a notch between them open to the top.
    fixtures::SliceSpec shaped = sliceAt(0, 0, width, height);
    shaped.mask = {{8, 4}, {20, 4}, {20, 16}, {44, 16}, {44, 4}, {56, 4}, {56, 28}, {8, 28}};
    auto* instance = start({shaped});
    const auto frame = render(instance, {1.0f});
    EXPECT_EQ(differences(frame,
                          [](float x, float y)
                          {
                              const bool inU =
                                  inside(x, y, 8, 4, 56, 28) && !inside(x, y, 20, 0, 44, 16);
                              return inU ? 1.0f : 0.0f;
                          }),
              std::vector<std::string>{});
}

TEST_F(Rendering, ASliceWithoutTrianglesDrawsNothingAndTheSlicesAfterItStayInPlace)
{
    fixtures::SliceSpec line = sliceAt(0, 0, width, height);
    line.mask = {{0, 0}, {width, height}};
    auto* instance = start({sliceAt(40, 4, 16, 16), line, sliceAt(8, 4, 16, 16)});
    const auto frame = render(instance, {1.0f, 1.0f, 1.0f});
    EXPECT_EQ(differences(frame,
                          [](float x, float y) {
                              return inside(x, y, 8, 4, 24, 20) || inside(x, y, 40, 4, 56, 20)
                                         ? 1.0f
                                         : 0.0f;
                          }),
              std::vector<std::string>{});
}

TEST_F(Rendering, AFrameWithoutInputFailsAndLeavesTheOutputAlone)
{
    auto* instance = start({sliceAt(0, 0, width, height)});
    const Pixels untouched{width, height, {9, 9, 9, 9}};
    const host::OutputFramebuffer::DrawBinding binding{output};

    FFGLTextureStruct* noTexture[] = {nullptr};
    for (auto frame : {ProcessOpenGLStruct{0, nullptr, output.name()},
                       ProcessOpenGLStruct{1, noTexture, output.name()},
                       ProcessOpenGLStruct{1, nullptr, output.name()}})
        EXPECT_EQ(plugin.process(instance, frame), FF_FAIL);
    EXPECT_EQ(output.read(), untouched);
}

TEST_F(Rendering, AResizeKeepsTheMasksOfInstantiation)
{
    auto* instance = start({sliceAt(8, 4, 16, 16)});
    const auto before = render(instance, {1.0f});
    EXPECT_EQ(plugin.resize(instance, {0, 0, width / 2, height * 2}), FF_SUCCESS);
    EXPECT_EQ(render(instance, {1.0f}), before);
}

// A value that rounds to nothing in eight bits still draws, so the draw shows in a float target.
TEST_F(Rendering, AnyPositiveValueDrawsAndNoOtherDoes)
{
    auto* instance = start({sliceAt(0, 0, width, height)});
    host::TextureName colour;
    host::FramebufferName framebuffer;
    glBindTexture(GL_TEXTURE_2D, colour.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.get(), 0);
    glViewport(0, 0, width, height);

    const struct
    {
        float value;
        bool draws;
    } cases[] = {
        {std::numeric_limits<float>::min(), true},
        {0.0f, false},
        {-0.0f, false},
        {-1.0f, false},
        {std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(plugin.setParameter(instance, 0, c.value), FF_SUCCESS);
        auto record = input.record();
        FFGLTextureStruct* inputs[] = {&record};
        ProcessOpenGLStruct frame{1, inputs, framebuffer.get()};
        ASSERT_EQ(plugin.process(instance, frame), FF_SUCCESS);
        float alpha = -1.0f;
        glReadPixels(width / 2, height / 2, 1, 1, GL_ALPHA, GL_FLOAT, &alpha);
        EXPECT_EQ(alpha > 0.0f, c.draws) << c.value << " gave alpha " << alpha;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(Rendering, EveryHostCallHandsTheContextBackInItsDefaultState)
{
    expectEveryHostCallHandsTheContextBack(home);
}
} // namespace
