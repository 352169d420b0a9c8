#pragma once

#include <string>
#include <utility>

namespace ffglqs
{
/** One float parameter of a plug-in: its name, the group it is shown under and its current value.
    The plug-in owns its parameters (see Plugin::AddParam); the value is stored as set, without
    clamping. The name is the parameter's full name: hosts that show display names show all of
    it, the others its first 16 bytes. */
class Param
{
public:
    /** A parameter whose value, when it is added, is also its default. An empty group means none;
        hosts show consecutive parameters of the same group under one heading named after it. */
    static Param Create(std::string name, float value, std::string group = {})
    {
        return Param(std::move(name), value, std::move(group));
    }

    const std::string& GetName() const { return name; }
    const std::string& GetGroup() const { return group; }
    float GetValue() const { return value; }
    void SetValue(float newValue) { value = newValue; }

private:
    Param(std::string nameToUse, float initialValue, std::string groupToUse)
        : name(std::move(nameToUse)), group(std::move(groupToUse)), value(initialValue)
    {
    }

    std::string name;
    std::string group;
    float value;
};
} // namespace ffglqs
