#include "host/tool/HostParameters.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Arbitrary --set settings resolved as lumadrape-host render resolves them, against parameters of
// every kind the tool meets: floats, one without a display name, text, options whose elements an
// instance and the prototype list differently, and one whose elements cannot be read. A setting is
// refused with a UsageError or taken with a value the parameter takes: a float's within its
// range, an option's one of its elements'.

namespace
{
using Elements = std::vector<PluginLibrary::ParameterElement>;

tool::HostParameter parameter(FFUInt32 index, std::string name, FFUInt32 type)
{
    tool::HostParameter result;
    result.index = index;
    result.name = std::move(name);
    result.type = type;
    result.range = RangeStruct{0.0f, type == FF_TYPE_OPTION ? 39999.0f : 1.0f};
    return result;
}

std::vector<tool::HostParameter> makeParameters()
{
    std::vector<tool::HostParameter> parameters;
    parameters.push_back(parameter(0, "Left 1", FF_TYPE_STANDARD));
    parameters.back().displayName = "Left 1";
    parameters.push_back(parameter(1, "A name far longe", FF_TYPE_STANDARD));
    parameters.push_back(parameter(2, "Spare", FF_TYPE_STANDARD));
    parameters.back().displayName = "Spare";
    parameters.push_back(parameter(3, "Spare 2", FF_TYPE_STANDARD));
    parameters.back().displayName = "Spare";
    parameters.push_back(parameter(4, "Text", FF_TYPE_TEXT));
    parameters.push_back(parameter(5, "Slices from", FF_TYPE_OPTION));
    parameters.back().elementsAtStart = Elements{{"Composition", 0.0f}};
    parameters.back().elements =
        Elements{{"Composition", 0.0f}, {"Group 1", 10001.0f}, {"Layer 5", 30005.0f}};
    parameters.push_back(parameter(6, "Unreadable", FF_TYPE_OPTION));
    return parameters;
}

bool takes(const tool::HostParameter& parameter, float value)
{
    if (parameter.type != FF_TYPE_OPTION)
        return value >= parameter.range->min && value <= parameter.range->max;
    const auto& elements = parameter.elements ? parameter.elements : parameter.elementsAtStart;
    return elements && tool::elementWithValue(*elements, value) != nullptr;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto parameters = makeParameters();

    // A command line holds no zero byte: one ends the key, and another the value.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto keyEnd = std::min(text.find('\0'), text.size());
    const auto valueStart = std::min(keyEnd + 1, text.size());
    const auto valueEnd = std::min(text.find('\0', valueStart), text.size());
    const tool::FaderSetting setting{text.substr(0, keyEnd),
                                     text.substr(valueStart, valueEnd - valueStart)};
    try
    {
        const auto changes = tool::resolveFaders({setting}, parameters);
        if (changes.size() != 1 || changes[0].index >= parameters.size() ||
            !takes(parameters[changes[0].index], changes[0].value))
            std::abort();
    }
    catch (const tool::UsageError&)
    {
    }
    return 0;
}
