#include "fuzz/InputReader.h"
#include "geometry/AreaTriangles.h"
#include "geometry/RingClipping.h"
#include "geometry/SliceArea.h"
#include "host/tool/LabelPlacement.h"
#include "tests/support/HostThread.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Arbitrary setups through the area builder and the triangulation of their areas, slice after
// slice from one budget as the effect builds them, on a thread with a small stack, so that a
// recursion as deep as an outline is long overflows it at once. Checks that every index addresses
// one of the corners appended for its slice, in whole triangles, that every corner drawn is a
// finite number Clipper could hold, that an empty area says why, and that the budget is never
// overspent. Then places the labels of the areas a map draws, all together, in a frame and in one
// smaller than a line, and checks that each label gets a finite place within the frame's sides
// and a leader, if any, of finite ends.
//
// The input, little-endian; bytes past the end read as 0:
//   flags      u8: bit 0 the first slice's mask's "Enabled", bit 1 its "Invert"
//   budget     u8: 0 what any setup may spend, else that many times 256 corners and 100,000
//              steps of the sweep and of filling
//   earlier    u8: corners already in the lists before the first slice's, modulo 8
//   slice      the first slice
//   then, while the input lasts and at most maxSlices slices in all: flags, earlier, slice
// where
//   slice      inputRect, input, mask:
//   inputRect  points
//   input      points, letters: the input contour
//   mask       points, letters: the slice mask's contour
//   points     u8 runs, then each run: u8 listed (modulo 16), that many points, u16 copies and
//              a point, the step: the listed points, then copies more of them, each moved by the
//              step from the one before
//   letters    u8 runs, then each run: u8 letter, u16 repeats: 1 + repeats of the letter, "L" for
//              letter % 3 == 0, "C" for 1, else the character 32 + letter / 3
//   point      u8 form, then for form % 3 == 0 two i8, for 1 two i16, for 2 two floats' raw bits
// Small whole numbers make duplicates, collinear runs and empty outlines likely; raw bits reach
// NaN, the infinities and 1e30; copies make long outlines, curves by the hundred thousand and
// rings that wind around themselves from a few bytes.
//
// The stack: every seed's area builds in the sanitized build on a thread of 16 KB, the least a
// thread may have. 64 KB holds that four times over; a recursion of a few hundred levels, as an
// outline of a few hundred corners could make, overflows it.

namespace
{
constexpr std::size_t stackBytes = 64 * 1024;

/** Past the corners a slice may have, so that the cap is met, but not without end. */
constexpr int maxPoints = 2 * static_cast<int>(SliceArea::maxCornersPerSlice);

constexpr int maxSlices = 64;

juce::Point<float> nextPoint(InputReader& input)
{
    switch (input.next<std::uint8_t>() % 3)
    {
    case 0:
    {
        const auto x = input.next<std::int8_t>();
        return {static_cast<float>(x), static_cast<float>(input.next<std::int8_t>())};
    }
    case 1:
    {
        const auto x = input.next<std::int16_t>();
        return {static_cast<float>(x), static_cast<float>(input.next<std::int16_t>())};
    }
    default:
    {
        const auto x = input.next<float>();
        return {x, input.next<float>()};
    }
    }
}

juce::Array<juce::Point<float>> nextPoints(InputReader& input)
{
    juce::Array<juce::Point<float>> points;
    for (int runs = input.next<std::uint8_t>(); runs > 0; --runs)
    {
        juce::Array<juce::Point<float>> listed;
        for (int count = input.next<std::uint8_t>() % 16; count > 0; --count)
            listed.add(nextPoint(input));
        const int copies = input.next<std::uint16_t>();
        const auto step = nextPoint(input);
        for (int copy = 0; copy <= copies && !listed.isEmpty() && points.size() < maxPoints; ++copy)
        {
            points.addArray(listed);
            for (auto& point : listed)
                point += step;
        }
    }
    points.removeLast(std::max(0, points.size() - maxPoints));
    return points;
}

juce::String nextLetters(InputReader& input)
{
    juce::String letters;
    int count = 0;
    for (int runs = input.next<std::uint8_t>(); runs > 0; --runs)
    {
        const auto choice = input.next<std::uint8_t>();
        const auto letter = choice % 3 == 0   ? 'L'
                            : choice % 3 == 1 ? 'C'
                                              : static_cast<juce::juce_wchar>(32 + choice / 3);
        const int repeats = std::min(1 + input.next<std::uint16_t>(), maxPoints - count);
        letters += juce::String::repeatedString(juce::String::charToString(letter), repeats);
        count += repeats;
    }
    return letters;
}

void check(bool holds)
{
    if (!holds)
        std::abort();
}

bool canBeDrawn(const juce::Point<float>& corner)
{
    return std::isfinite(corner.x) && std::isfinite(corner.y) &&
           std::abs(corner.x) <= RingClipping::coordinateLimit &&
           std::abs(corner.y) <= RingClipping::coordinateLimit;
}

bool within(const AreaWork& left, const AreaWork& total)
{
    return left.corners <= total.corners && left.sweepSteps <= total.sweepSteps &&
           left.fillingSteps <= total.fillingSteps;
}

SliceArea buildAndCheck(const Slice& slice, WorkBudget& budget, std::size_t earlierCorners)
{
    const auto before = budget.getLeft();
    const auto area = SliceArea::build(slice, budget);
    check(area.isEmpty() != area.emptyBecause.empty());
    check(within(budget.getLeft(), before));
    for (const auto& corner : area.maskRing)
        check(canBeDrawn(corner));

    std::vector<float> positions(2 * earlierCorners, 0.0f);
    std::vector<std::uint32_t> indices(3 * earlierCorners, 0u);
    appendAreaTriangles(area.polygons, positions, indices);

    std::size_t corners = 0;
    for (const auto& polygon : area.polygons)
        for (const auto& ring : polygon.rings)
            corners += ring.size();
    // Every ring's corners, then any the triangulation added where rings touch.
    check(positions.size() % 2 == 0 && positions.size() >= 2 * (earlierCorners + corners));
    const auto appended = positions.size() / 2;
    check(indices.size() % 3 == 0);
    for (auto i = 3 * earlierCorners; i < indices.size(); ++i)
        check(indices[i] >= earlierCorners && indices[i] < appended);
    for (auto i = 2 * earlierCorners; i < positions.size(); i += 2)
        check(canBeDrawn({positions[i], positions[i + 1]}));
    return area;
}

/** Places labels on the areas a map draws, short and long ones in turn, and checks their places. */
void placeAndCheck(const std::vector<SliceArea>& areas, const tool::LabelFrame& frame)
{
    std::vector<tool::AreaLabel> labels;
    for (const auto& area : areas)
        if (!area.isEmpty() || !area.outlineRing.empty())
            labels.push_back({area, labels.size() % 3 == 2 ? std::string(60, 'W')
                                                           : std::to_string(labels.size()) + " A"});
    const auto places = tool::placeLabels(labels, frame);
    check(places.size() == labels.size());
    for (const auto& place : places)
    {
        check(std::isfinite(place.baseline) && place.x >= 0.0 && place.x <= frame.width);
        if (place.leader)
            check(std::isfinite(place.leader->from.x) && std::isfinite(place.leader->from.y) &&
                  std::isfinite(place.leader->to.x) && std::isfinite(place.leader->to.y));
    }
}

Slice nextSlice(InputReader& input, std::uint8_t flags)
{
    Slice slice;
    slice.maskEnabled = (flags & 1) != 0;
    slice.maskInvert = (flags & 2) != 0;
    slice.inputRect = nextPoints(input);
    const auto inputContour = nextPoints(input);
    slice.inputContourSegments = nextLetters(input);
    slice.mask = nextPoints(input);
    slice.maskSegments = nextLetters(input);
    slice.maskContourSize = slice.mask.size();
    slice.mask.addArray(inputContour);
    return slice;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputReader input{data, size};
    const auto firstFlags = input.next<std::uint8_t>();
    const std::size_t budgetUnits = input.next<std::uint8_t>();
    WorkBudget budget{budgetUnits == 0 ? WorkBudget::forAnySetup
                                       : AreaWork{budgetUnits * 256, budgetUnits * 100'000,
                                                  budgetUnits * 100'000}};
    fixtures::runOnHostThread(
        "building a fuzzed setup's areas",
        [&]
        {
            std::vector<SliceArea> areas;
            for (int slices = 0; slices == 0 || (slices < maxSlices && !input.atEnd()); ++slices)
            {
                const auto flags = slices == 0 ? firstFlags : input.next<std::uint8_t>();
                const std::size_t earlierCorners = input.next<std::uint8_t>() % 8;
                areas.push_back(buildAndCheck(nextSlice(input, flags), budget, earlierCorners));
            }
            placeAndCheck(areas, {1280, 720, 16});
            placeAndCheck(areas, {40, 10, 12});
        },
        stackBytes);
    return 0;
}
