#include "setup/SliceMatching.h"

#include <unordered_map>

namespace
{
/** Where each identifier stands in a list of screens or slices, once the list is read. */
class Identifiers
{
public:
    template <typename Element> explicit Identifiers(const juce::Array<Element>& list)
    {
        for (int position = 0; position < list.size(); ++position)
        {
            const auto [entry, added] =
                positions.try_emplace(list.getReference(position).uniqueId, position);
            if (!added)
                entry->second = repeated;
        }
    }

    /** The position of the one element with this identifier; repeated when several have it,
        absent when none has. */
    int find(juce::int64 id) const
    {
        const auto entry = positions.find(id);
        return entry != positions.end() ? entry->second : absent;
    }

    static constexpr int absent = -1;
    static constexpr int repeated = -2;

private:
    std::unordered_map<juce::int64, int> positions;
};

/** The position in current of the element at position in shown, or Identifiers::absent. */
int findCounterpart(juce::int64 id, int position, const Identifiers& shown,
                    const Identifiers& current, int currentSize)
{
    if (id != 0 && shown.find(id) == position)
    {
        const int found = current.find(id);
        if (found != Identifiers::repeated)
            return found;
    }
    return position < currentSize ? position : Identifiers::absent;
}

/** Appends the number of the current self of each of the shown screen's slices, or -1, to found;
    the current screen's slices are numbered from first. */
void findSlices(const Screen& shown, const Screen* current, int first, std::vector<int>& found)
{
    const juce::Array<Slice> none;
    const auto& currentSlices = current != nullptr ? current->slices : none;
    const Identifiers shownIds{shown.slices};
    const Identifiers currentIds{currentSlices};

    for (int position = 0; position < shown.slices.size(); ++position)
    {
        const int at = findCounterpart(shown.slices.getReference(position).uniqueId, position,
                                       shownIds, currentIds, currentSlices.size());
        found.push_back(at != Identifiers::absent ? first + at : -1);
    }
}
} // namespace

namespace SliceMatching
{
std::vector<int> findShownSlices(const juce::Array<Screen>& shown,
                                 const juce::Array<Screen>& current)
{
    const Identifiers shownIds{shown};
    const Identifiers currentIds{current};
    std::vector<int> firstSlices;
    int slices = 0;
    for (const auto& screen : current)
    {
        firstSlices.push_back(slices);
        slices += screen.slices.size();
    }

    std::vector<int> found;
    for (int position = 0; position < shown.size(); ++position)
    {
        const int at = findCounterpart(shown.getReference(position).uniqueId, position, shownIds,
                                       currentIds, current.size());
        findSlices(shown.getReference(position),
                   at != Identifiers::absent ? &current.getReference(at) : nullptr,
                   at != Identifiers::absent ? firstSlices[static_cast<std::size_t>(at)] : 0,
                   found);
    }
    return found;
}
} // namespace SliceMatching
