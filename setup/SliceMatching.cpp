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

Slice withoutOutline(Slice slice)
{
    slice.inputRect.clear();
    slice.mask.clear();
    return slice;
}

Screen followSlices(const Screen& shown, const Screen* current)
{
    Screen followed{shown.uniqueId, shown.name, {}, shown.enabled};
    const juce::Array<Slice> none;
    const auto& currentSlices = current != nullptr ? current->slices : none;
    const Identifiers shownIds{shown.slices};
    const Identifiers currentIds{currentSlices};

    followed.slices.ensureStorageAllocated(shown.slices.size());
    for (int position = 0; position < shown.slices.size(); ++position)
    {
        const auto& slice = shown.slices.getReference(position);
        const int found =
            findCounterpart(slice.uniqueId, position, shownIds, currentIds, currentSlices.size());
        followed.slices.add(found != Identifiers::absent ? currentSlices.getReference(found)
                                                         : withoutOutline(slice));
    }
    return followed;
}
} // namespace

namespace SliceMatching
{
juce::Array<Screen> followShown(const juce::Array<Screen>& shown,
                                const juce::Array<Screen>& current)
{
    const Identifiers shownIds{shown};
    const Identifiers currentIds{current};

    juce::Array<Screen> followed;
    followed.ensureStorageAllocated(shown.size());
    for (int position = 0; position < shown.size(); ++position)
    {
        const int found = findCounterpart(shown.getReference(position).uniqueId, position, shownIds,
                                          currentIds, current.size());
        followed.add(followSlices(shown.getReference(position), found != Identifiers::absent
                                                                    ? &current.getReference(found)
                                                                    : nullptr));
    }
    return followed;
}
} // namespace SliceMatching
