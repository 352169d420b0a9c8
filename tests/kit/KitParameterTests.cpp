// Parameters as hosts of every version see them: what a new instance takes on from the
// prototype, the groups and display names of the text calls, and the events an instance keeps.

#include "tests/kit/ProbeTest.h"

#include <ostream>
#include <string>
#include <vector>

// Found by the comparisons and printers of the standard library and GoogleTest, which look in the
// structure's own (global) namespace; PluginLibrary::ParameterElement compares itself.
static bool operator==(const ParamEventStruct& a, const ParamEventStruct& b)
{
    // Compares both fields, so an event with the right parameter but another flag does not pass
    // for the expected one.
    return a.ParameterNumber == b.ParameterNumber && a.eventFlags == b.eventFlags;
}

static std::ostream& operator<<(std::ostream& out, const ParamEventStruct& event)
{
    return out << "{" << event.ParameterNumber << ", " << event.eventFlags << "}";
}

static std::ostream& operator<<(std::ostream& out, const PluginLibrary::ParameterElement& element)
{
    return out << "{" << element.name << ", " << element.value << "}";
}

namespace
{
using probe::Events;
using probe::setSwitches;
using probe::takeEvents;
using Strings = std::vector<std::string>;

// Lengths in UTF-8 bytes matter here: 5, 6, 28, 19 and 16. The name field has 16 bytes, so
// parameters 2 and 3 do not fit, while the last fills the field exactly and counts as shown whole.
// The euro sign takes three bytes, 16 to 18 of its name, so a cut at 16 falls inside it.
const Strings usualNames{"first", "second", "A parameter with a long name",
                         "ABCDEFGHIJKLMNO\u20ac!", "Exactly16Bytes!!"};
// One for each name above, in the same order; tests index both lists with the parameter's number.
const std::vector<float> usualDefaults{0.25f, 0.75f, 0.5f, 1.0f, 0.0f};
// The empty strings stand for parameters without a group, which the group call answers with
// success and an empty text, not with a failure. The u with umlaut takes two bytes, so the last
// two groups are 7 bytes long.
const Strings usualGroups{"", "", "Group A", "Gr\u00fcppe", "Gr\u00fcppe"};
constexpr FFUInt32 usualCount = 5;

using EventList = std::vector<ParamEventStruct>;
using Taken = std::optional<EventList>;

/** The two names the 16-byte field cannot show whole. */
const EventList displayNameEvents{{2, FF_EVENT_FLAG_DISPLAY_NAME}, {3, FF_EVENT_FLAG_DISPLAY_NAME}};

/** Those and the first parameter's, when its field holds another name. */
const EventList registeredNameEvents{{0, FF_EVENT_FLAG_DISPLAY_NAME},
                                     {2, FF_EVENT_FLAG_DISPLAY_NAME},
                                     {3, FF_EVENT_FLAG_DISPLAY_NAME}};

/** The probe initialised, with one live instance. */
class KitParameters : public probe::ProbeTest
{
protected:
    void SetUp() override
    {
        // The library is initialised before any instance is made. The second instance is created
        // and removed at once, only to leave a handle that was valid and no longer is. Taking the
        // events last drops what all this reported, so a test sees only the reports of its own
        // calls.
        ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
        live = plugin.instantiate(viewport);
        ASSERT_NE(live, nullptr);
        removed = plugin.instantiate(viewport);
        ASSERT_NE(removed, nullptr);
        ASSERT_EQ(plugin.deinstantiate(removed), FF_SUCCESS);
        takeEvents();
    }

    // A test that removes the live instance itself sets live to nullptr, so that its old handle is
    // not removed a second time here.
    void TearDown() override { plugin.deinstantiate(live); }

    /** The display names of an instance, with room for them whole. */
    Strings displayNames(FFInstanceID instance) const
    {
        // A refused call puts "<fail>" in the list, so a comparison shows which parameter failed
        // instead of ending at the first one.
        Strings names;
        for (FFUInt32 index = 0; index < plugin.getNumParameters(); ++index)
            names.push_back(plugin.getParameterDisplayName(instance, index).value_or("<fail>"));
        return names;
    }

    FFInstanceID live = nullptr;
    // Handle of an instance that has already been removed; calls on it must fail.
    FFInstanceID removed = nullptr;
    // Its address is passed as an instance handle the plug-in never gave out.
    int notAnInstance = 0;
};

//==================================================================================================
// A new instance takes on the parameters the host was shown.

TEST_F(KitParameters, AnInstanceHasExactlyThePrototypesParametersWhateverItsConstructorMade)
{
    // The prototype's switches are in force while the library is initialised, the instance's only
    // while the instance is made, so the two can register different parameters. The expected
    // names, defaults and events all follow the prototype: in the third case the instance
    // registers its first parameter under another name, yet no event for parameter 0 is expected.
    const struct
    {
        const char* what;
        unsigned prototypeSwitches;
        unsigned instanceSwitches;
        Strings names;
        std::vector<float> defaults;
        EventList events; ///< for the names the prototype's fields do not show whole
    } cases[] = {
        {"fewer and other parameters than the prototype", 0, probeOtherParameters, usualNames,
         usualDefaults, displayNameEvents},
        {"more parameters than the prototype", probeOtherParameters, 0, {"other"}, {0.5f}, {}},
        {"the same names, the instance's first registered as another", 0, probeRegisteredName,
         usualNames, usualDefaults, displayNameEvents},
        {"the same names, the prototype's first registered as another", probeRegisteredName, 0,
         usualNames, usualDefaults, registeredNameEvents},
    };
    // The instance from the set-up has to go before the first round deinitialises the library.
    plugin.deinstantiate(live);
    live = nullptr;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Ends the previous round's initialisation, or the set-up's in the first round, so that
        // the next prototype is made under this case's switches.
        plugin.deinitialise();
        setSwitches(c.prototypeSwitches);
        ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
        // Drops what making the prototype reported; otherwise the exact comparison of events below
        // would fail.
        takeEvents();
        setSwitches(c.instanceSwitches);
        auto* instance = plugin.instantiate(viewport);
        ASSERT_NE(instance, nullptr);

        // The probe's own hook sees the copied parameters once the base has made them.
        std::string follow = "follow: ";
        // Comparing addresses finds the first name, which gets no separator: the result reads
        // "follow: first, second, ...".
        for (const auto& name : c.names)
            follow += (&name == &c.names.front() ? "" : ", ") + name;
        // The order matters too: the instance is constructed, then takes on the prototype's
        // parameters, and only then sets up GL.
        EXPECT_EQ(takeEvents(), (Events{"new", follow, "Init 640x480"}));

        EXPECT_EQ(displayNames(instance), c.names);
        const auto count = static_cast<FFUInt32>(c.names.size());
        for (FFUInt32 index = 0; index < count; ++index)
            EXPECT_EQ(plugin.getParameter(instance, index), c.defaults[index]) << index;
        // The count itself is the first index past the last. With the single parameter "other"
        // that is index 1, which must be refused even though the instance's constructor made more
        // parameters.
        EXPECT_EQ(plugin.getParameter(instance, count), std::nullopt);
        EXPECT_EQ(plugin.setParameter(instance, count, 0.5f), FF_FAIL);
        EXPECT_EQ(plugin.getParameterDisplayName(instance, count), std::nullopt);
        // An exact match: with room for one event per parameter, a surplus event would show here
        // as well as a lacking one.
        EXPECT_EQ(plugin.takeParameterEvents(instance, count), Taken{c.events});
        plugin.deinstantiate(instance);
    }
}

TEST_F(KitParameters, TheDefaultHookSetsEachOfThePrototypesDefaultsOnTheInstancesOwnParameters)
{
    // Switched on after the set-up, so the prototype keeps its usual parameters and only the new
    // instance is made with this switch.
    setSwitches(probeOwnParameters);
    auto* instance = plugin.instantiate(viewport);
    ASSERT_NE(instance, nullptr);
    // The default hook goes through the parameters in index order and sets each to the prototype's
    // default, before the probe's own report of the names and before GL is set up.
    EXPECT_EQ(takeEvents(),
              (Events{"new", "set 0 0.25", "set 1 0.75", "set 2 0.5", "set 3 1", "set 4 0",
                      "follow: first, second, A parameter with a long name, "
                      "ABCDEFGHIJKLMNO\u20ac!, Exactly16Bytes!!",
                      "Init 640x480"}));
    plugin.deinstantiate(instance);
}

//==================================================================================================
// Groups (from the prototype) and display names (from an instance)

TEST_F(KitParameters, GroupsAndDisplayNamesReachAHostWithRoomForThemWhole)
{
    // Groups are asked for without an instance, display names from the live one.
    Strings groups;
    for (FFUInt32 index = 0; index < usualCount; ++index)
        groups.push_back(plugin.getParameterGroup(index).value_or("<fail>"));
    EXPECT_EQ(groups, usualGroups);
    EXPECT_EQ(displayNames(live), usualNames);
}

// A plug-in may register a parameter under another name than its full name, such as a name made
// unique: the host reads that name from the field, and the full name as the display name.
TEST_F(KitParameters, ARegisteredNameFillsTheNameFieldAndTheFullNameStaysTheDisplayName)
{
    // The name field is filled from the prototype, so the library must be initialised again with
    // the switch on. The instance is removed first and a new one made afterwards, which the
    // tear-down then removes.
    plugin.deinstantiate(live);
    live = nullptr;
    plugin.deinitialise();
    setSwitches(probeRegisteredName);
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    live = plugin.instantiate(viewport);
    ASSERT_NE(live, nullptr);

    EXPECT_EQ(plugin.getParameterName(0), "first 2");
    EXPECT_EQ(plugin.getParameterName(1), "second");
    // The registered name "first 2" appears only in the name field. Since that differs from the
    // full name "first", parameter 0 now gets a display name event as well, although its name is
    // short enough for the field.
    EXPECT_EQ(displayNames(live), usualNames);
    EXPECT_EQ(plugin.takeParameterEvents(live, usualCount), Taken{registeredNameEvents});
}

TEST_F(KitParameters, TextsLongerThanTheRoomAreCutAtTheLastWholeCharacterWithoutATerminator)
{
    const struct
    {
        FFUInt32 code;
        FFUInt32 index;
        // Size of the host's buffer in bytes, not characters. For parameter 3, rooms 16 and 17
        // still give only the 15 letters, since the euro sign needs bytes 16 to 18; room 18 is the
        // first to hold it.
        FFUInt32 room;
        std::string written;
    } cases[] = {
        {FF_GET_PARAMETER_DISPLAY_NAME, 2, 16, "A parameter with"},
        {FF_GET_PARAMETER_DISPLAY_NAME, 2, 1, "A"},
        {FF_GET_PARAMETER_DISPLAY_NAME, 3, 15, "ABCDEFGHIJKLMNO"},
        {FF_GET_PARAMETER_DISPLAY_NAME, 3, 16, "ABCDEFGHIJKLMNO"}, // inside the euro sign
        {FF_GET_PARAMETER_DISPLAY_NAME, 3, 17, "ABCDEFGHIJKLMNO"},
        {FF_GET_PARAMETER_DISPLAY_NAME, 3, 18, "ABCDEFGHIJKLMNO\u20ac"},
        {FF_GET_PARAMETER_DISPLAY_NAME, 3, 19, "ABCDEFGHIJKLMNO\u20ac!"},
        {FF_GET_PARAMETER_DISPLAY_NAME, 3, 64, "ABCDEFGHIJKLMNO\u20ac!"},
        {FF_GET_PARAMETER_DISPLAY_NAME, 4, 16, "Exactly16Bytes!!"},
        {FF_GET_PARAMETER_DISPLAY_NAME, 0, 3, "fir"},
        {FF_GET_PARAMETER_GROUP, 3, 2, "Gr"},
        {FF_GET_PARAMETER_GROUP, 3, 3, "Gr"}, // inside the u with umlaut
        {FF_GET_PARAMETER_GROUP, 3, 4, "Gr\u00fc"},
        {FF_GET_PARAMETER_GROUP, 3, 7, "Gr\u00fcppe"},
        {FF_GET_PARAMETER_GROUP, 2, 100, "Group A"},
        {FF_GET_PARAMETER_GROUP, 0, 8, ""},
    };
    constexpr char untouched = '#';
    for (const auto& c : cases)
    {
        SCOPED_TRACE("function " + std::to_string(c.code) + ", parameter " +
                     std::to_string(c.index) + ", room " + std::to_string(c.room));
        // Eight bytes more than the room the plug-in is told of, all filled with a marker. A write
        // past the room, a terminator or part of a cut character would replace a marker and fail
        // the comparison, which covers the whole buffer.
        std::string buffer(c.room + 8, untouched);
        GetStringStruct request{c.index, {buffer.data(), c.room}};
        ASSERT_EQ(plugin.call(c.code, ffmixed::fromPointer(&request), live).UIntValue, FF_SUCCESS);
        EXPECT_EQ(buffer, c.written + std::string(buffer.size() - c.written.size(), untouched));
    }
}

TEST_F(KitParameters, TheTextCallsRefuseWhatTheyCannotAnswer)
{
    // Shared by the requests that give an address. It starts as zeros, so the check after each
    // refused call shows whether any text was written.
    char buffer[16] = {};
    GetStringStruct nullAddress{0, {nullptr, 16}};
    GetStringStruct noRoom{0, {buffer, 0}};
    GetStringStruct indexAtCount{usualCount, {buffer, 16}};
    // The fail code used as an index; it must be refused like any other index past the last.
    GetStringStruct lastIndex{FF_FAIL, {buffer, 16}};
    // Nothing is wrong with this request, so a refusal can only come from the instance passed with
    // it.
    GetStringStruct wellFormed{0, {buffer, 16}};
    const struct
    {
        const char* what;
        GetStringStruct* request;
        FFInstanceID instance;
        // False where the instance alone is at fault. Those rows are left out for groups, where
        // the call would succeed.
        bool asksAnInstance;
    } rows[] = {
        {"no structure", nullptr, live, true},
        {"null address", &nullAddress, live, true},
        {"room 0", &noRoom, live, true},
        {"index at the count", &indexAtCount, live, true},
        {"last index", &lastIndex, live, true},
        {"no instance", &wellFormed, nullptr, false},
        {"removed instance", &wellFormed, removed, false},
        {"foreign instance", &wellFormed, &notAnInstance, false},
    };
    for (const FFUInt32 code : {FF_GET_PARAMETER_GROUP, FF_GET_PARAMETER_DISPLAY_NAME})
        for (const auto& row : rows)
        {
            // Groups come from the prototype, so an instance does not matter to them.
            if (code == FF_GET_PARAMETER_GROUP && !row.asksAnInstance)
                continue;
            SCOPED_TRACE("function " + std::to_string(code) + ", " + row.what);
            EXPECT_EQ(plugin.call(code, ffmixed::fromPointer(row.request), row.instance).UIntValue,
                      FF_FAIL);
            EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '\0'));
        }

    // With the library deinitialised and the factory failing, there is no prototype to take a
    // group from, so even index 0 is refused.
    plugin.deinstantiate(live);
    live = nullptr;
    plugin.deinitialise();
    setSwitches(probeFactoryFails);
    EXPECT_EQ(plugin.getParameterGroup(0), std::nullopt) << "without a prototype";
}

//==================================================================================================
// Events

TEST_F(KitParameters, AnInstanceStartsWithADisplayNameEventForEveryNameItsFieldCuts)
{
    // A null event list asks only how many events are pending. The 99 must be overwritten with 2,
    // and since asking takes nothing away, both events are still there for the next call.
    GetParamEventsStruct count{99, nullptr};
    ASSERT_EQ(plugin.call(FF_GET_PARAMETER_EVENTS, ffmixed::fromPointer(&count), live).UIntValue,
              FF_SUCCESS);
    EXPECT_EQ(count.numEvents, 2u);

    // The flags are handed out once.
    EXPECT_EQ(plugin.takeParameterEvents(live, usualCount), Taken{displayNameEvents});
    EXPECT_EQ(plugin.getNumParameterEvents(live), 0u);
    // An optional holding an empty list means the call succeeded with nothing to hand out; a
    // refused call would give an empty optional.
    EXPECT_EQ(plugin.takeParameterEvents(live, usualCount), Taken{EventList{}});
}

TEST_F(KitParameters, AHostWithRoomForFewerEventsGetsTheRestNextTime)
{
    // The list has three slots but the request states room for one. The 77s show that the plug-in
    // goes by the stated room and leaves the other slots alone.
    EventList events(3, ParamEventStruct{77, 77});
    GetParamEventsStruct request{1, events.data()};
    ASSERT_EQ(plugin.call(FF_GET_PARAMETER_EVENTS, ffmixed::fromPointer(&request), live).UIntValue,
              FF_SUCCESS);
    EXPECT_EQ(request.numEvents, 1u);
    EXPECT_EQ(events, (EventList{displayNameEvents[0], {77, 77}, {77, 77}}));

    // The event that did not fit stays pending: one of the two is left, and the next call hands
    // out parameter 3's.
    EXPECT_EQ(plugin.getNumParameterEvents(live), 1u);
    EXPECT_EQ(plugin.takeParameterEvents(live, 1), Taken{EventList{displayNameEvents[1]}});
    EXPECT_EQ(plugin.getNumParameterEvents(live), 0u);
}

TEST_F(KitParameters, EachInstanceKeepsItsOwnEvents)
{
    // Made before the live instance's events are taken, so events shared between instances would
    // be missing from the second one's list below.
    auto* second = plugin.instantiate(viewport);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(plugin.takeParameterEvents(live, usualCount), Taken{displayNameEvents});

    EXPECT_EQ(plugin.getNumParameterEvents(live), 0u);
    EXPECT_EQ(plugin.takeParameterEvents(second, usualCount), Taken{displayNameEvents});
    plugin.deinstantiate(second);
}

TEST_F(KitParameters, AFrameThatGivesAnotherDisplayNameRaisesItsEventAndTheSameTextRaisesNone)
{
    // Clears the events the instance started with, so each frame's list holds only what that frame
    // raised.
    ASSERT_EQ(plugin.takeParameterEvents(live, usualCount), Taken{displayNameEvents});
    const EventList renamed{{0, FF_EVENT_FLAG_DISPLAY_NAME}};
    const struct
    {
        const char* name;
        EventList events;
    } frames[] = {
        {probeFrameNames[0], {}}, // the name it has, in a string of its own
        {probeFrameNames[1], renamed},
        {probeFrameNames[2], renamed},
        {probeFrameNames[0], renamed},
    };
    setSwitches(probeQuiet | probeRenamesInFrames);
    for (const auto& frame : frames)
    {
        SCOPED_TRACE(frame.name);
        ASSERT_EQ(process(live), FF_SUCCESS);
        EXPECT_EQ(plugin.getParameterDisplayName(live, 0), frame.name);
        // Taking the events also empties the list for the next frame.
        EXPECT_EQ(plugin.takeParameterEvents(live, usualCount), Taken{frame.events});
    }
}

TEST_F(KitParameters, TheEventCallRefusesWhatItCannotAnswer)
{
    // A request for the count alone, valid in itself. It starts at 0 and must still be 0 after
    // each refusal, so no other instance's count of 2 may end up in it.
    GetParamEventsStruct wellFormed{0, nullptr};
    const struct
    {
        const char* what;
        GetParamEventsStruct* request;
        FFInstanceID instance;
    } rows[] = {
        {"no structure", nullptr, live},
        {"no instance", &wellFormed, nullptr},
        {"removed instance", &wellFormed, removed},
        {"foreign instance", &wellFormed, &notAnInstance},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(
            plugin.call(FF_GET_PARAMETER_EVENTS, ffmixed::fromPointer(row.request), row.instance)
                .UIntValue,
            FF_FAIL)
            << row.what;
        EXPECT_EQ(wellFormed.numEvents, 0u) << row.what;
    }
    EXPECT_EQ(plugin.getNumParameterEvents(live), 2u) << "the live instance's events stay pending";
}
} // namespace

//==================================================================================================
// An option parameter: a dropdown whose elements the host asks for, and that may change.

namespace
{
using Elements = std::vector<PluginLibrary::ParameterElement>;

// Turns the probe's own element lists into the type the library wrapper returns, so the two can be
// compared directly.
Elements elementsOf(const std::vector<ProbeElement>& list)
{
    Elements elements;
    for (const auto& element : list)
        elements.push_back({element.name, element.value});
    return elements;
}

/** The probe with its option after the usual parameters, initialised, with one live instance. */
class KitOptions : public probe::ProbeTest
{
protected:
    void SetUp() override
    {
        // Set before the library is initialised, so that the prototype has the option too and the
        // host is shown six parameters.
        setSwitches(probeQuiet | probeOption);
        ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
        live = plugin.instantiate(viewport);
        ASSERT_NE(live, nullptr);
        // Room for one event per parameter, option included, takes all that the new instance
        // starts with; later events come from the test's own steps.
        plugin.takeParameterEvents(live, usualCount + 1);
    }

    void TearDown() override { plugin.deinstantiate(live); }

    // The usual parameters have indices 0 to 4, so the option is number 5 and 6 is the first index
    // past the last.
    static constexpr FFUInt32 option = usualCount;
    FFInstanceID live = nullptr;
};

TEST_F(KitOptions, TheHostLearnsEachParameterFromItsKind)
{
    const struct
    {
        FFUInt32 index;
        FFUInt32 type;
        float defaultValue;
        RangeStruct range;
        // A standard parameter reports one element, although asking for its elements gives none;
        // the option reports the size of its list.
        FFUInt32 elementCount;
        std::optional<Elements> elements;
        std::string group;
    } rows[] = {
        {0, FF_TYPE_STANDARD, 0.25f, {0.0f, 1.0f}, 1, std::nullopt, ""},
        {option,
         FF_TYPE_OPTION,
         probeOptionDefault,
         {0.0f, probeOptionRangeMax},
         3,
         elementsOf(probeFrameElementLists[0]),
         probeOptionGroup},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(plugin.getParameterName(row.index),
                  row.index == option ? probeOptionName : usualNames[0]);
        EXPECT_EQ(plugin.getParameterType(row.index), row.type);
        EXPECT_EQ(plugin.getParameterDefault(row.index), row.defaultValue);
        const auto range = plugin.getParameterRange(row.index);
        ASSERT_TRUE(range);
        EXPECT_EQ(range->min, row.range.min);
        EXPECT_EQ(range->max, row.range.max);
        EXPECT_EQ(plugin.getParameterGroup(row.index), row.group);
        // The null instance asks the prototype. Both must give the same elements as long as no
        // frame has changed the instance's.
        for (const auto instance : {FFInstanceID{}, live})
        {
            EXPECT_EQ(
                plugin.call(FF_GET_NUM_PARAMETER_ELEMENTS, ffmixed::fromUInt(row.index), instance)
                    .UIntValue,
                row.elementCount);
            EXPECT_EQ(plugin.getParameterElements(row.index, instance), row.elements);
        }
        // The host has set nothing yet, so the current value is still the default.
        EXPECT_EQ(plugin.getParameter(live, row.index), row.defaultValue);
        EXPECT_EQ(
            plugin.call(FF_GET_NUM_ELEMENT_SEPARATORS, ffmixed::fromUInt(row.index)).UIntValue, 0u);
    }
}

// Every call that takes a parameter's index, for each kind of parameter and one past the last, on
// the prototype and on an instance: a known index is answered, one past the last fails.
TEST_F(KitOptions, EveryCallOnAnIndexAnswersEachKindAndRefusesOnePastTheLast)
{
    const FFUInt32 codes[] = {
        FF_GET_PARAMETER_NAME,  FF_GET_PARAMETER_DEFAULT,    FF_GET_PARAMETER_DISPLAY,
        FF_GET_PARAMETER,       FF_GET_PARAMETER_TYPE,       FF_GET_NUM_PARAMETER_ELEMENTS,
        FF_GET_PARAMETER_USAGE, FF_GET_PARAMETER_VISIBILITY, FF_GET_NUM_ELEMENT_SEPARATORS};
    // An instance's value and display need an instance; the others answer on both.
    const auto needsInstance = [](FFUInt32 code)
    {
        return code == FF_GET_PARAMETER_DISPLAY || code == FF_GET_PARAMETER;
    };
    // Failure looks different from call to call: a null pointer for a name, the special fail
    // pointer for a display text, and FF_FAIL as an integer for the rest. The result is a union,
    // so the right member has to be read for each.
    const auto failed = [](FFUInt32 code, FFMixed result)
    {
        if (code == FF_GET_PARAMETER_NAME)
            return result.PointerValue == nullptr;
        return code == FF_GET_PARAMETER_DISPLAY ? ffmixed::isFailPointer(result)
                                                : result.UIntValue == FF_FAIL;
    };
    for (const auto code : codes)
        for (const auto instance : {FFInstanceID{}, live})
            for (const FFUInt32 index : {0u, option, option + 1})
            {
                SCOPED_TRACE("code " + std::to_string(code) + ", parameter " +
                             std::to_string(index) + (instance != nullptr ? ", instance" : ""));
                const auto result = plugin.call(code, ffmixed::fromUInt(index), instance);
                // For example, index 5 is answered on the live instance by every code, index 6 by
                // none, and index 0 without an instance by all but the value and the display.
                const bool known = index <= option && (instance != nullptr || !needsInstance(code));
                EXPECT_EQ(failed(code, result), !known);
            }
}

TEST_F(KitOptions, TheElementCallsRefuseWhatTheyCannotAnswer)
{
    const auto name = [this](FFInstanceID instance, GetParameterElementNameStruct* request)
    {
        return plugin.call(FF_GET_PARAMETER_ELEMENT_NAME, ffmixed::fromPointer(request), instance)
            .PointerValue;
    };
    const auto value = [this](FFInstanceID instance, GetParameterElementValueStruct* request)
    {
        return plugin.call(FF_GET_PARAMETER_ELEMENT_VALUE, ffmixed::fromPointer(request), instance)
            .UIntValue;
    };
    // The option has elements 0 to 2, so 3 is the first past them.
    GetParameterElementNameStruct pastTheElements{option, 3};
    GetParameterElementNameStruct pastTheParameters{option + 1, 0};
    // A standard parameter reports one element, so its element 1 is out of range.
    GetParameterElementNameStruct aFloatsSecond{0, 1};
    for (const auto instance : {FFInstanceID{}, live})
    {
        EXPECT_EQ(name(instance, nullptr), nullptr);
        EXPECT_EQ(value(instance, nullptr), FF_FAIL);
        for (auto* request : {&pastTheElements, &pastTheParameters, &aFloatsSecond})
        {
            EXPECT_EQ(name(instance, request), nullptr);
            EXPECT_EQ(value(instance, request), FF_FAIL);
        }
        EXPECT_EQ(
            plugin.call(FF_GET_NUM_PARAMETER_ELEMENTS, ffmixed::fromUInt(option + 1), instance)
                .UIntValue,
            FF_FAIL);
    }
    // A host cannot give an element another value.
    struct
    {
        FFUInt32 ParameterNumber;
        FFUInt32 ElementNumber;
        FFMixed NewParameterValue;
    } setting{option, 0, ffmixed::fromFloat(5.0f)};
    EXPECT_EQ(
        plugin.call(FF_SET_PARAMETER_ELEMENT_VALUE, ffmixed::fromPointer(&setting), live).UIntValue,
        FF_FAIL);
    EXPECT_EQ(plugin.getParameterElements(option, live), elementsOf(probeFrameElementLists[0]));
}

TEST_F(KitOptions, AnOptionShowsItsElementsNameAndKeepsAnyValueTheHostSets)
{
    // A value equal to an element's shows that element's name; any other shows as a number with
    // six decimals. Values are not moved to the nearest element or into the range: -1 lies below
    // its lower end, 0, and is still read back as -1.
    const struct
    {
        float value;
        const char* display;
    } rows[] = {
        {30.0f, "three"},
        {1.0f, "one"},
        {7.0f, "7.000000"}, // a value no element has: a saved show's, say
        {-1.0f, "-1.000000"},
    };
    for (const auto& row : rows)
    {
        ASSERT_EQ(plugin.setParameter(live, option, row.value), FF_SUCCESS);
        EXPECT_EQ(plugin.getParameter(live, option), row.value);
        EXPECT_EQ(plugin.getParameterDisplay(live, option), row.display);
    }
}

TEST_F(KitOptions, FramesThatChangeTheElementsRaiseTheirEventOnTheInstanceAlone)
{
    // Set before the frames so that the last check in the loop can show that changing the elements
    // leaves the chosen value alone, whether or not the new list has an element for 30.
    ASSERT_EQ(plugin.setParameter(live, option, 30.0f), FF_SUCCESS);
    const EventList changed{{option, FF_EVENT_FLAG_ELEMENTS}};
    const struct
    {
        // Index into probeFrameElementLists. As with names, the contents decide: list 0 raises
        // nothing in the first frame, where it equals the current elements, but does so in the
        // last, after list 2.
        std::size_t list;
        EventList events;
    } frames[] = {
        {0, {}}, // the elements it has, in a list of its own
        {1, changed},
        {2, changed},
        {0, changed},
    };
    // The call replaces all switches, so those from the set-up are given again along with the new
    // one.
    setSwitches(probeQuiet | probeOption | probeChangesElementsInFrames);
    for (const auto& frame : frames)
    {
        SCOPED_TRACE(frame.list);
        ASSERT_EQ(process(live), FF_SUCCESS);
        EXPECT_EQ(plugin.getParameterElements(option, live),
                  elementsOf(probeFrameElementLists[frame.list]));
        EXPECT_EQ(plugin.takeParameterEvents(live, usualCount + 1), Taken{frame.events});
        // Asked without an instance, the prototype answers with list 0 in every frame, whatever
        // the live instance shows by then.
        EXPECT_EQ(plugin.getParameterElements(option), elementsOf(probeFrameElementLists[0]))
            << "the prototype keeps the elements the host read at its start";
        EXPECT_EQ(plugin.getParameter(live, option), 30.0f);
    }
}
} // namespace
