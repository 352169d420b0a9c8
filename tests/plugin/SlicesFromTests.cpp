// Where an instance sits: each input's value of its own in "Slices from", whatever else the
// setup holds, and the option's elements as the table follows the readings.

#include "plugin/ParameterTable.h"
#include "plugin/SlicesFrom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A value is the part of the code before the colon times 10000 plus the number after it, so
// "3:9999" gives 3 * 10000 + 9999 = 39999. The number has to stay between 1 and 9999: "3:10000"
// would come to 40000, outside the range of layers, and "3:0" names no layer. The composition is
// the exception, with the single value 0 whatever its number.
TEST(SlicesFrom, EachInputThatAnInstanceCanSitOnHasAValueOfItsOwn)
{
    const struct
    {
        const char* code;
        int source;
        std::string element;
    } rows[] = {
        {"", 0, "Composition"},
        {"0:1", 0, "Composition"},
        {"0:7", 0, "Composition"},
        {"1:1", 10001, "Group 1"},
        {"1:4", 10004, "Group 4"},
        {"3:1", 30001, "Layer 1"},
        {"3:9999", 39999, "Layer 9999"},
        {"3:10000", slicesFrom::none, ""},
        {"4:2", slicesFrom::none, ""},
        {"2:1", slicesFrom::none, ""},
        {"junk", slicesFrom::none, ""},
        {"3:0", slicesFrom::none, ""},
        {"1:99999", slicesFrom::none, ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.code);
        // An empty code stands for a default-constructed input and does not go through fromCode.
        const auto input = *row.code == '\0' ? Slice::Input{} : Slice::Input::fromCode(row.code);
        const int source = slicesFrom::sourceOf(input);
        EXPECT_EQ(source, row.source);
        // The round trip below holds only for inputs that have a value; none leads back to no
        // input.
        if (source == slicesFrom::none)
            continue;
        // For "0:7" this also requires that the input made from 0 equals the one parsed, so the
        // composition's number must not count in the comparison.
        EXPECT_EQ(slicesFrom::inputOf(source), input);
        // The host passes values as floats, which hold every integer up to 39999 exactly, so no
        // two inputs merge on the way.
        EXPECT_EQ(slicesFrom::sourceNamed(static_cast<float>(source)), source);
        EXPECT_EQ(slicesFrom::elementName(source, true), row.element);
        EXPECT_EQ(slicesFrom::elementName(source, false), row.element + " (no slices)");
    }
}

// Truncating the float would be wrong here: 0.5 would become the composition and 30005.5 layer 5.
// Values beyond int, such as 3e9, infinity and NaN must be turned away before any conversion,
// which would be undefined behaviour for them. 10000 fails for its number 0, 20001 and 40001
// because inputs starting with 2 or 4 have no value.
TEST(SlicesFrom, AValueTheHostSetsNamesAnInputOnlyWhenSomeInputHasIt)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float value;
        int source;
    } rows[] = {
        {0.0f, 0},
        {-0.0f, 0},
        {10004.0f, 10004},
        {30005.0f, 30005},
        {0.5f, slicesFrom::none},
        {1.0f, slicesFrom::none},
        {10000.0f, slicesFrom::none},
        {20001.0f, slicesFrom::none},
        {30005.5f, slicesFrom::none},
        {40001.0f, slicesFrom::none},
        {-1.0f, slicesFrom::none},
        {nan, slicesFrom::none},
        {std::numeric_limits<float>::infinity(), slicesFrom::none},
        {3e9f, slicesFrom::none},
    };
    for (const auto& row : rows)
        EXPECT_EQ(slicesFrom::sourceNamed(row.value), row.source) << row.value;
}

/** One fader screen with slices of these inputs, in parameter order, identified from 1. */
juce::Array<Screen> faderScreenOf(const std::vector<const char*>& codes)
{
    Screen screen;
    screen.uniqueId = 1;
    screen.name = "Faders";
    juce::int64 id = 0;
    for (const auto* code : codes)
    {
        Slice slice;
        // The id follows from the position alone, so two calls give the slice at the same place
        // the same identity. A changed code then reads as the same slice with a new input, and a
        // shorter list as its last slices deleted.
        slice.uniqueId = ++id;
        slice.name = "Slice " + juce::String(id);
        slice.input = Slice::Input::fromCode(code);
        screen.slices.add(slice);
    }
    return {screen};
}

std::vector<std::string> elementsOf(const ParameterTable& table)
{
    std::vector<std::string> names;
    for (const auto& source : table.sources)
        names.push_back(slicesFrom::elementName(source.source, source.feedsSlices));
    return names;
}

// The elements come in the order of their values, and an element once listed stays while the
// table is followed, so that a value an instance holds keeps its element.
TEST(SlicesFrom, TheElementsAreTheInputsOfTheShownFadersAndEveryOneListedSince)
{
    // The readings build on one another, so their order matters. In the second, slice 2 moves from
    // the composition to layer 2, whose value 30002 sorts between 10004 and 30007. In the last,
    // group 1 goes in before group 4, as 10001 is below 10004.
    const struct
    {
        const char* what;
        std::vector<const char*> codes; ///< the slices' inputs, slice 1 first
        std::vector<std::string> elements;
    } readings[] = {
        {"at the start",
         {"3:7", "0:1", "1:4", "4:2", "2:1"},
         {"Composition", "Group 4", "Layer 7"}},
        {"a slice takes layer 2",
         {"3:7", "3:2", "1:4", "4:2", "2:1"},
         {"Composition (no slices)", "Group 4", "Layer 2", "Layer 7"}},
        {"slices deleted",
         {"3:7"},
         {"Composition (no slices)", "Group 4 (no slices)", "Layer 2 (no slices)", "Layer 7"}},
        {"a slice added on group 1",
         {"3:7", "0:1", "1:4", "4:2", "2:1", "1:1"},
         {"Composition", "Group 1", "Group 4", "Layer 2 (no slices)", "Layer 7"}},
    };
    const auto registered = faderScreenOf(readings[0].codes);
    auto table = ParameterTable::atStart(registered);
    for (const auto& reading : readings)
    {
        SCOPED_TRACE(reading.what);
        // The first reading checks the table from atStart itself; each later one follows from the
        // table before it, while the registered screens stay those of the start.
        if (&reading != readings)
            table = ParameterTable::follow(table, registered, faderScreenOf(reading.codes), {});
        EXPECT_EQ(elementsOf(table), reading.elements);
    }
}

TEST(SlicesFrom, AnInstanceShowsTheShownFadersAndSparesOfItsSourceAlone)
{
    // Three registered faders take indices 0 to 2, so the fourth slice, added afterwards, lands on
    // the first spare, index 3.
    const auto registered = faderScreenOf({"3:7", "0:1", "4:2"});
    const auto table = ParameterTable::follow(ParameterTable::atStart(registered), registered,
                                              faderScreenOf({"3:7", "0:1", "4:2", "3:7"}), {});
    // Slice 3 takes "4:2", whose source is none as well. Comparing sources for equality alone
    // would therefore show its fader at index 2 to an instance whose value names no input.
    const struct
    {
        int source;
        std::vector<std::size_t> shown;
    } rows[] = {
        {30007, {0, 3}}, // the fader and the spare its added slice took
        {0, {1}},
        {10004, {}},
        {slicesFrom::none, {}}, // not even the slice of a screen
    };
    for (const auto& row : rows)
    {
        std::vector<std::size_t> shown;
        for (std::size_t index = 0; index < table.parameters.size(); ++index)
            if (table.isShownOn(index, row.source))
                shown.push_back(index);
        EXPECT_EQ(shown, row.shown) << row.source;
    }
}

TEST(SlicesFrom, TheOptionComesAfterTheSparesAndKeepsItsName)
{
    auto screens = faderScreenOf({"0:1", "3:1"});
    // The slice is given the option's own name to force a clash. The option keeps the name, the
    // fader gets a numbered one, and nameTakenBy holds the index of the option, the last entry.
    screens.getReference(0).slices.getReference(0).name = "Slices from";
    const auto registration = ParameterTable::registrationOf(screens);
    ASSERT_EQ(registration.size(), 2u + ParameterTable::spareCount + 1);
    const auto& option = registration.back();
    EXPECT_EQ(option.kind, ParameterTable::Kind::slicesFrom);
    EXPECT_EQ(option.hostName, "Slices from");
    EXPECT_EQ(option.defaultValue, 0.0f);
    EXPECT_TRUE(option.visible);
    EXPECT_EQ(registration[0].hostName, "Slices from 2");
    EXPECT_EQ(registration[0].nameTakenBy, registration.size() - 1);
    EXPECT_TRUE(registration[0].visible) << "its slice takes the composition";
    EXPECT_FALSE(registration[1].visible) << "an instance on the composition hides it";

    // The loop runs one index past the registration to check that kindOf answers none there. It is
    // given only the index and the number of faders, 2.
    for (std::size_t index = 0; index < registration.size() + 1; ++index)
        EXPECT_EQ(ParameterTable::kindOf(index, 2),
                  index < 2                                 ? ParameterTable::Kind::fader
                  : index < 2 + ParameterTable::spareCount  ? ParameterTable::Kind::spare
                  : index == 2 + ParameterTable::spareCount ? ParameterTable::Kind::slicesFrom
                                                            : ParameterTable::Kind::none)
            << index;
}
} // namespace
