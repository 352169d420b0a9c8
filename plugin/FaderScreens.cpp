/*
 * Picks the screens whose slices are faders and numbers those slices. Every choice goes through
 * qualifies(), so filtering, numbering and lookup agree. A SlicePlace holds positions, so it fits
 * only the array it was made from, as it stood then.
 */
#include "plugin/FaderScreens.h"

#include <algorithm>

namespace faderScreens
{
const char* const nameContains = "name contains \"fader\"";
const char* const nameLacks = "name has no \"fader\"";
const char* const rule = "a screen qualifies when its name contains \"fader\" in any letter case";

bool qualifies(const Screen& screen)
{
    return screen.name.containsIgnoreCase("fader");
}

std::vector<juce::int64> keepQualifying(juce::Array<Screen>& screens)
{
    std::vector<juce::int64> elsewhere;
    // Collected before removeIf, which drops these screens and their slices from the array.
    for (const auto& screen : screens)
        if (!qualifies(screen))
            for (const auto& slice : screen.slices)
                elsewhere.push_back(slice.uniqueId);
    std::sort(elsewhere.begin(), elsewhere.end());
    screens.removeIf([](const Screen& screen) { return !qualifies(screen); });
    return elsewhere;
}

std::vector<SlicePlace> slicePlaces(const juce::Array<Screen>& screens, bool qualifying)
{
    std::vector<SlicePlace> places;
    for (int screen = 0; screen < screens.size(); ++screen)
        if (qualifies(screens.getReference(screen)) == qualifying)
            for (int slice = 0; slice < screens.getReference(screen).slices.size(); ++slice)
                places.push_back({static_cast<std::size_t>(screen), static_cast<std::size_t>(slice),
                                  places.size()});
    return places;
}

const Slice& sliceAt(const juce::Array<Screen>& screens, const SlicePlace& place)
{
    return screens.getReference(static_cast<int>(place.screen))
        .slices.getReference(static_cast<int>(place.slice));
}

std::vector<NumberedSlice> numberedSlices(const juce::Array<Screen>& screens)
{
    std::vector<NumberedSlice> numbered;
    for (const auto& place : slicePlaces(screens))
        numbered.push_back(
            {&screens.getReference(static_cast<int>(place.screen)), &sliceAt(screens, place)});
    return numbered;
}
} // namespace faderScreens
