/*
 * Reads a plug-in's parameters into records and turns textual fader settings into pairs of
 * parameter index and value. readParameters fills the records from the prototype, each one's place
 * in the vector being its index, and readFromInstance adds what an instance says, finding records
 * by that place. resolveFaders then takes each setting through findParameter for its key and, by
 * the parameter's type, through elementValue or numberValue for its value. It works from the
 * records alone, so an instance's names and elements count only if readFromInstance ran before it.
 * Settings that cannot be resolved end in a UsageError.
 */
#include "host/tool/HostParameters.h"

#include "host/tool/HostName.h"
#include "host/tool/TextTable.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tool
{
namespace
{
// Digits only, so "-1" and "1.5" are taken as names. The search finds nothing wrong with an empty
// key, hence the separate test.
bool isIndex(const std::string& key)
{
    return !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
}

std::string knownFaders(const std::vector<HostParameter>& parameters)
{
    if (parameters.empty())
        return "the plug-in has no parameters";
    std::string list = "the plug-in's parameters are";
    for (const auto& parameter : parameters)
    {
        list += "\n  " + std::to_string(parameter.index) + " \"" + parameter.name + "\"";
        if (parameter.displayName && *parameter.displayName != parameter.name)
            list += ", shown as \"" + *parameter.displayName + "\"";
        // Compares the optional with false, so only an answer of hidden counts; a visibility that
        // was not read or not answered adds nothing.
        if (parameter.shown == false)
            list += ", hidden";
    }
    return list;
}

/** Whether the key names the parameter: its name, its display name, or, where it has no display
    name, a longer text whose first 16 bytes the host shows as its name. */
bool isNamed(const HostParameter& parameter, const std::string& key)
{
    if (key == parameter.name)
        return true;
    if (parameter.displayName)
        return key == *parameter.displayName;
    return hostName(key) == parameter.name;
}

// Keeps a failure code, or any other answer that is neither true nor false, apart from a real no.
std::optional<bool> visibility(FFUInt32 answer)
{
    if (answer == FF_TRUE || answer == FF_FALSE)
        return answer == FF_TRUE;
    return std::nullopt;
}

const HostParameter& findParameter(const std::string& key,
                                   const std::vector<HostParameter>& parameters)
{
    // A key of digits is settled here and never compared with names, so a parameter named "2"
    // cannot be reached by that name.
    if (isIndex(key))
    {
        // At most nine digits, so up to 999999999, which fits an unsigned long of 32 bits; the
        // length is tested first so that std::stoul cannot throw for a longer key.
        if (key.size() < 10 && std::stoul(key) < parameters.size())
            return parameters[std::stoul(key)];
        throw UsageError("there is no parameter " + key + "; " + knownFaders(parameters), "render");
    }

    // All matches are gathered, not just the first, so that a shared name is refused instead of
    // silently setting one of its parameters. The pointers, like the reference returned, point
    // into the caller's vector.
    std::vector<const HostParameter*> matches;
    for (const auto& parameter : parameters)
        if (isNamed(parameter, key))
            matches.push_back(&parameter);

    if (matches.empty())
        throw UsageError("unknown fader \"" + key + "\"; " + knownFaders(parameters), "render");
    if (matches.size() > 1)
    {
        std::string indices;
        for (const auto* match : matches)
            indices += (indices.empty() ? "" : ", ") + std::to_string(match->index);
        throw UsageError("the parameters " + indices + " all go by the name \"" + key +
                             "\"; set them by index",
                         "render");
    }
    return *matches.front();
}

/** The number a value is, read whole; none for anything else, infinities and NaN included. */
std::optional<float> numberIn(const std::string& text)
{
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an older error would otherwise
    // refuse a good number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text leaves end at the terminator and would pass for 0 without its own test. "5x"
    // stops at the x, "1e999" sets errno, and "inf" and "nan" parse but are not finite.
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value))
        return std::nullopt;
    return static_cast<float>(value);
}

/** The value as the shortest text that reads back as the same float, so that a value the tool
    lists is one that --set takes. */
std::string exactNumber(float value)
{
    constexpr int enoughDigits = 9; // for any float
    char text[32];
    // Six digits are enough for 0.1 or 30005, and %g drops trailing zeros. 16777216 reads back as
    // 16777200 from six digits and as 16777220 from seven, so it is written with eight. The stop
    // at nine also ends the loop for NaN, which equals nothing.
    for (int digits = 6;; ++digits)
    {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (digits == enoughDigits || std::strtof(text, nullptr) == value)
            return text;
    }
}

std::string subject(const HostParameter& parameter)
{
    return "parameter " + std::to_string(parameter.index) + " \"" + parameter.name + "\"";
}

/** The number that a parameter other than an option takes, within its range. */
float numberValue(const FaderSetting& setting, const HostParameter& parameter)
{
    if (parameter.type == FF_TYPE_TEXT || parameter.type == FF_TYPE_FILE)
        throw UsageError(subject(parameter) + " takes text, not a number", "render");
    const auto value = numberIn(setting.value);
    if (!value)
        throw UsageError("the value in --set \"" + setting.key + "=" + setting.value +
                             "\" is not a number",
                         "render");
    // Without a range from the plug-in, 0 to 1 applies. Both ends are allowed, and a value beyond
    // them is refused, not clamped: 1 passes, 1.5 throws.
    const auto range = parameter.range.value_or(RangeStruct{0.0f, 1.0f});
    if (*value < range.min || *value > range.max)
        throw UsageError("the value " + formatNumber(*value) + " for " + subject(parameter) +
                             " is outside its range " + formatNumber(range.min) + " to " +
                             formatNumber(range.max),
                         "render");
    return *value;
}

/** The value of the option's element that the setting names by its name, or else by its value. */
float elementValue(const FaderSetting& setting, const HostParameter& parameter)
{
    // The optional decides, not the list's length: an empty list from an instance still takes
    // precedence over the prototype's.
    const auto& elements = parameter.elements ? parameter.elements : parameter.elementsAtStart;
    if (!elements)
        throw UsageError(subject(parameter) +
                             " is an option whose elements cannot be read, so no value can be "
                             "chosen",
                         "render");
    // Names go first, so with an element named "2" the setting "2" chooses it, even if another
    // element has the value 2. Among equal names the first wins.
    for (const auto& element : *elements)
        if (element.name == setting.value)
            return element.value;
    const auto number = numberIn(setting.value);
    if (number)
        if (const auto* element = elementWithValue(*elements, *number))
            return element->value;

    const auto refusal = number ? "the value " + formatNumber(*number) + " for " +
                                      subject(parameter) + " is no element's value"
                                : subject(parameter) + " has no element \"" + setting.value + "\"";
    throw UsageError(refusal + (elements->empty()
                                    ? "; it has no elements"
                                    : "; its elements are " + elementsText(*elements)),
                     "render");
}
} // namespace

std::vector<HostParameter> readParameters(const PluginLibrary& plugin)
{
    std::vector<HostParameter> parameters;
    // The failure code has to be caught before the loop, which would take it for a count.
    const auto count = plugin.getNumParameters();
    if (count == FF_FAIL)
        return parameters;

    for (FFUInt32 index = 0; index < count; ++index)
    {
        HostParameter parameter;
        parameter.index = index;
        parameter.name = plugin.getParameterName(index).value_or("");
        parameter.type = plugin.getParameterType(index);
        if (parameter.type != FF_TYPE_TEXT && parameter.type != FF_TYPE_FILE)
            parameter.defaultValue = plugin.getParameterDefault(index);
        parameter.range = plugin.getParameterRange(index);
        parameter.group = plugin.getParameterGroup(index);
        parameter.shownAtStart = visibility(plugin.getParameterVisibility(index));
        if (parameter.type == FF_TYPE_OPTION)
            parameter.elementsAtStart = plugin.getParameterElements(index);
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

void readFromInstance(const PluginLibrary& plugin, FFInstanceID instance,
                      std::vector<HostParameter>& parameters)
{
    const auto pending = plugin.getNumParameterEvents(instance).value_or(0);
    const auto events = plugin.takeParameterEvents(instance, pending);
    // The plug-in supplies the parameter number, so it is checked before it serves as an index.
    // Flags are replaced, not combined: of several events for one parameter the last counts.
    for (const auto& event : events.value_or(std::vector<ParamEventStruct>{}))
        if (event.ParameterNumber < parameters.size())
            parameters[event.ParameterNumber].instanceEvents = event.eventFlags;
    for (auto& parameter : parameters)
    {
        parameter.displayName = plugin.getParameterDisplayName(instance, parameter.index);
        parameter.shown = visibility(plugin.getParameterVisibility(parameter.index, instance));
        if (parameter.type == FF_TYPE_OPTION)
            parameter.elements = plugin.getParameterElements(parameter.index, instance);
    }
}

std::string typeName(FFUInt32 type)
{
    switch (type)
    {
    case FF_TYPE_BOOLEAN:
        return "boolean";
    case FF_TYPE_EVENT:
        return "event";
    case FF_TYPE_RED:
        return "red";
    case FF_TYPE_GREEN:
        return "green";
    case FF_TYPE_BLUE:
        return "blue";
    case FF_TYPE_XPOS:
        return "x position";
    case FF_TYPE_YPOS:
        return "y position";
    case FF_TYPE_STANDARD:
        return "standard float";
    case FF_TYPE_OPTION:
        return "option";
    case FF_TYPE_BUFFER:
        return "buffer";
    case FF_TYPE_INTEGER:
        return "integer";
    case FF_TYPE_FILE:
        return "file";
    case FF_TYPE_TEXT:
        return "text";
    case FF_TYPE_HUE:
        return "hue";
    case FF_TYPE_SATURATION:
        return "saturation";
    case FF_TYPE_BRIGHTNESS:
        return "brightness";
    case FF_TYPE_ALPHA:
        return "alpha";
    default:
        return "unknown (" + std::to_string(type) + ")";
    }
}

// Compares exactly, without tolerance. The pointer refers into the given vector and is valid only
// as long as that is unchanged.
const PluginLibrary::ParameterElement*
elementWithValue(const std::vector<PluginLibrary::ParameterElement>& elements, float value)
{
    for (const auto& element : elements)
        if (element.value == value)
            return &element;
    return nullptr;
}

std::string elementsText(const std::vector<PluginLibrary::ParameterElement>& elements,
                         std::optional<float> defaultValue)
{
    if (elements.empty())
        return "none";
    // The mark goes by address, not value: with A and B both 1 and a default of 1, only A is
    // marked.
    const auto* marked = defaultValue ? elementWithValue(elements, *defaultValue) : nullptr;
    std::string text;
    for (const auto& element : elements)
        text += (text.empty() ? "\"" : ", \"") + element.name + "\" " + exactNumber(element.value) +
                (&element == marked ? " (default)" : "");
    return text;
}

// Changes keep the order of the settings, and a parameter set twice appears twice. The first
// setting that fails throws, so no partial list is returned.
std::vector<ParameterChange> resolveFaders(const std::vector<FaderSetting>& settings,
                                           const std::vector<HostParameter>& parameters)
{
    std::vector<ParameterChange> changes;
    for (const auto& setting : settings)
    {
        const auto& parameter = findParameter(setting.key, parameters);
        changes.push_back({parameter.index, parameter.type == FF_TYPE_OPTION
                                                ? elementValue(setting, parameter)
                                                : numberValue(setting, parameter)});
    }
    return changes;
}
} // namespace tool
