#pragma once

#include <string>
#include <utility>

namespace ffglqs
{
/** One float parameter of a plug-in: its name, the name it registers with the host, the group it
    is shown under, whether the host shows it from the start, and its current value. The plug-in
    owns its parameters (see Plugin::AddParam); the value is stored as set, without clamping. The
    name is the parameter's full name, which hosts that show display names show whole. The
    registered name, the name unless the plug-in gives another, fills the 16-byte name field: hosts
    without display names show it, and hosts keep saved values under it. */
class Param
{
public:
    /** A parameter whose value, when it is added, is also its default. An empty group means none;
        hosts show consecutive parameters of the same group under one heading named after it. */
    static Param Create(std::string name, float value, std::string group = {})
    {
        return Param(std::move(name), value, std::move(group));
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

    std::string name;
    std::string registeredName;
    std::string group;
    bool visible = true;
    float value;
};
} // namespace ffglqs
