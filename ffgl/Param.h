#pragma once

#include <string>
#include <utility>

namespace ffglqs
{
/** One float parameter of a plug-in: its name and its current value. The plug-in owns its
    parameters (see Plugin::AddParam); the value is stored as set, without clamping. */
class Param
{
public:
    static Param Create(std::string name, float value) { return Param(std::move(name), value); }

    const std::string& GetName() const { return name; }
    float GetValue() const { return value; }
    void SetValue(float newValue) { value = newValue; }

private:
    Param(std::string nameToUse, float initialValue)
        : name(std::move(nameToUse)), value(initialValue)
    {
    }

    std::string name;
    float value;
};
} // namespace ffglqs
