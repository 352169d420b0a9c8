#include "ffgl/OptionElements.h"

#include "ffgl/Mutex.h"

#include <unordered_set>

namespace ffglqs
{
namespace
{
/** Every element name any list has held, each once: a set's nodes never move, so a name's text
    stays where it is until the library is unloaded. */
class KeptNames
{
public:
    const char* keep(const std::string& name)
    {
        const ffgl::MutexLock lock{mutex};
        return names.insert(name).first->c_str();
    }

private:
    ffgl::Mutex mutex;
    std::unordered_set<std::string> names GUARDED_BY(mutex);
};

KeptNames& keptNames()
{
    static KeptNames kept;
    return kept;
}
} // namespace

OptionElements::OptionElements(const std::vector<Element>& elements)
{
    entries.reserve(elements.size());
    for (const auto& element : elements)
        entries.push_back({keptNames().keep(element.name), element.value});
}

const char* OptionElements::nameAt(std::size_t index) const
{
    return index < entries.size() ? entries[index].name : nullptr;
}

float OptionElements::valueAt(std::size_t index) const
{
    return index < entries.size() ? entries[index].value : 0.0f;
}

const char* OptionElements::nameOf(float value) const
{
    for (const auto& entry : entries)
        if (entry.value == value)
            return entry.name;
    return nullptr;
}

bool OptionElements::operator==(const OptionElements& other) const
{
    // Kept names are one text each, so the same text is the same pointer.
    if (entries.size() != other.entries.size())
        return false;
    for (std::size_t index = 0; index < entries.size(); ++index)
        if (entries[index].name != other.entries[index].name ||
            entries[index].value != other.entries[index].value)
            return false;
    return true;
}
} // namespace ffglqs
