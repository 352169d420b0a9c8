#pragma once

#include "ffgl/FFGLTypes.h"
#include "ffgl/OptionElements.h"

#include <memory>
#include <string>
#include <utility>

namespace ffglqs
{
/** One parameter of a plug-in: its kind (a standard float, or an option with its elements), its
    name, the name it registers with the host, the group it is shown under, whether the host shows
    it from the start, and its current value. The plug-in owns its parameters (see
    Plugin::AddParam); the value is stored as set, without clamping, an option's too, whether or
    not an element has it. The name is the parameter's full name, which hosts that show display
    names show whole. The registered name, the name unless the plug-in gives another, fills the
    16-byte name field: hosts without display names show it, and hosts keep saved values under
    it. */
class Param
{
public:
    using Elements = std::shared_ptr<const OptionElements>;

    /** A float parameter, range 0 to 1, whose value, when it is added, is also its default. An
        empty group means none; hosts show consecutive parameters of the same group under one
        heading named after it. */
    static Param Create(std::string name, float value, std::string group = {})
    {
        return Param(std::move(name), value, std::move(group));
    }

    /** An option parameter with its elements, not null, and the value it starts at, its default:
        mostly an element's. Its range holds every value the plug-in may ever offer, so that a host
        that keeps values within the range keeps those. */
    static Param CreateOption(std::string name, Elements elements, float value, RangeStruct range,
                              std::string group = {})
    {
        Param param(std::move(name), value, std::move(group));
        param.type = FF_TYPE_OPTION;
        param.elements = std::move(elements);
        param.range = range;
        return param;
    }

    /** The same parameter, registered with the host under another name. */
    Param RegisteredAs(std::string name) &&
    {
        registeredName = std::move(name);
        return std::move(*this);
    }

    /** The same parameter, hidden from the start: the plug-in shows it when it has a use. */
    Param Hidden() &&
    {
        visible = false;
        return std::move(*this);
    }

    FFUInt32 GetType() const { return type; }
    bool IsOption() const { return type == FF_TYPE_OPTION; }
    /** An option's elements as it was created; null for a float. */
    const Elements& GetElements() const { return elements; }
    RangeStruct GetRange() const { return range; }
    const std::string& GetName() const { return name; }
    const std::string& GetRegisteredName() const { return registeredName; }
    const std::string& GetGroup() const { return group; }
    bool IsVisible() const { return visible; }
    float GetValue() const { return value; }
    void SetValue(float newValue) { value = newValue; }

private:
    Param(std::string nameToUse, float initialValue, std::string groupToUse)
        : name(std::move(nameToUse)), registeredName(name), group(std::move(groupToUse)),
          value(initialValue)
    {
    }

    FFUInt32 type = FF_TYPE_STANDARD;
    Elements elements;
    RangeStruct range{0.0f, 1.0f};
    std::string name;
    std::string registeredName;
    std::string group;
    bool visible = true;
    float value;
};
} // namespace ffglqs
