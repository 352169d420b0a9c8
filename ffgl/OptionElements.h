#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ffglqs
{
/** The elements of an option parameter, in the order a host lists them in its dropdown: each a
    name and the value the host sets the parameter to when the user picks it. Immutable: a
    plug-in that changes its elements while the host runs hands the kit another list.

    Every name is kept for as long as the library is loaded, whatever list holds it, so that a
    name handed to a host stays valid while another list replaces the one it came from; each
    distinct name is kept once. Making a list takes a lock: make lists where the plug-in prepares
    its work, never in a frame. */
class OptionElements
{
public:
    struct Element
    {
        std::string name;
        float value = 0.0f;
    };

    explicit OptionElements(const std::vector<Element>& elements);

    std::size_t size() const { return entries.size(); }

    /** The name of the element at index, zero-terminated; null past the last. */
    const char* nameAt(std::size_t index) const;

    /** The value of the element at index; 0 past the last. */
    float valueAt(std::size_t index) const;

    /** The name of the first element with this value, or null. */
    const char* nameOf(float value) const;

    /** The same names and values in the same order. */
    bool operator==(const OptionElements& other) const;
    bool operator!=(const OptionElements& other) const { return !(*this == other); }

private:
    struct Entry
    {
        const char* name; ///< kept while the library is loaded, once per distinct text
        float value;
    };

    std::vector<Entry> entries;
};
} // namespace ffglqs
