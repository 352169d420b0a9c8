#pragma once

#include "host/PluginLibrary.h"
#include "host/tool/Arguments.h"

#include <optional>
#include <string>
#include <vector>

namespace tool
{
/** One parameter as a host reads it from the plug-in's prototype, and its display name and
    visibility as it reads them from an instance. */
struct HostParameter
{
    FFUInt32 index = 0;
    std::string name; ///< at most 16 bytes, as the host shows it
    FFUInt32 type = FF_TYPE_STANDARD;
    std::optional<float> defaultValue; ///< none for text parameters or when the call fails
    std::optional<RangeStruct> range;
    std::optional<std::string> group;       ///< empty for none; none when the call fails
    std::optional<std::string> displayName; ///< none until read, or when the call fails
    /** Whether hosts that ask show it, as the prototype says, from the start; none when the call
        fails, as with plug-ins that do not answer, whose parameters hosts show. */
    std::optional<bool> shownAtStart;
    std::optional<bool> shown; ///< as an instance says, now; none until read or when the call fails
    /** An option's elements as the prototype lists them, from the start; none for any other
        type, or when they cannot be read. */
    std::optional<std::vector<PluginLibrary::ParameterElement>> elementsAtStart;
    /** An option's elements as an instance lists them, now; none until read, for any other type,
        or when they cannot be read. */
    std::optional<std::vector<PluginLibrary::ParameterElement>> elements;
    FFUInt64 instanceEvents = 0; ///< the event flags a new instance hands out for it
};

/** A parameter value to set on an instance. */
struct ParameterChange
{
    FFUInt32 index = 0;
    float value = 0.0f;
};

/** The parameters of an initialised plug-in, in index order. */
std::vector<HostParameter> readParameters(const PluginLibrary& plugin);

/** Reads what hosts learn of each parameter from a new instance: the events it has pending, as
    hosts that learn display names through events take them first, then its display name,
    whether it is shown and an option's elements. */
void readFromInstance(const PluginLibrary& plugin, FFInstanceID instance,
                      std::vector<HostParameter>& parameters);

/** The interface's name of a parameter type, e.g. "standard float". */
std::string typeName(FFUInt32 type);

/** The first of the elements that has the value, or null. */
const PluginLibrary::ParameterElement*
elementWithValue(const std::vector<PluginLibrary::ParameterElement>& elements, float value);

/** An option's elements as the tool lists them, each its name and its value, in order:
    "\"Composition\" 0, \"Layer 5\" 30005"; "none" for no elements. The first element that has
    the default, when one is given, is marked: "\"Composition\" 0 (default)". */
std::string elementsText(const std::vector<PluginLibrary::ParameterElement>& elements,
                         std::optional<float> defaultValue = std::nullopt);

/** Finds the parameter each setting names and the value it takes. The key: a whole number is an
    index, anything else the name of a parameter or its display name; a parameter without a
    display name also goes by a longer text whose first 16 bytes are its name. The value: for an
    option, the name of one of its elements or a number that is one's value, as an instance lists
    them (the prototype's list where an instance gives none), since a host only ever sets an
    element's value; for any other parameter, a number within its range.

    Throws UsageError for an unknown name (listing the known ones, and which are hidden), a name
    that several parameters go by, an index past the last parameter, a value that is not a
    number where one is wanted, a value outside the parameter's range, or, for an option, a name
    or a number no element has (listing the elements). */
std::vector<ParameterChange> resolveFaders(const std::vector<FaderSetting>& settings,
                                           const std::vector<HostParameter>& parameters);
} // namespace tool
