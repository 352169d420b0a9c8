/*
 * Turns a setup reading into the reading of the fader slices. Construction copies out names and
 * identifiers and builds no triangles; the first call of triangles() builds them into
 * builtTriangles, under the building flag. The atomic built publishes the finished lists to other
 * threads.
 */
#include "plugin/FaderReading.h"

#include "plugin/FaderScreens.h"
#include "plugin/FaderWords.h"
#include "plugin/SetupAreas.h"

#include <atomic>

namespace
{
std::uint64_t nextSerial()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
} // namespace

FaderReading::FaderReading(SetupReading setup)
    : SetupReading(std::move(setup)), serial(nextSerial())
{
    // Taken before keepQualifying removes screens, since an input's screen number counts those
    // too.
    for (const auto& screen : screens)
        screenNames.push_back(screen.name.toStdString());
    slicesElsewhere = faderScreens::keepQualifying(screens);

    for (const auto& screen : screens)
    {
        screenIds.push_back(screen.uniqueId);
        screenSizes.push_back(screen.slices.size());
        for (const auto& slice : screen.slices)
            sliceIds.push_back(slice.uniqueId);
    }
}

const FaderTriangles& FaderReading::triangles() const
{
    // If the build throws, the flag stays unset and the next caller builds again.
    if (!hasTriangles())
        std::call_once(building, [this] { buildTriangles(); });
    return builtTriangles;
}

void FaderReading::buildTriangles() const
{
    auto& lists = builtTriangles;
    lists = {}; // what a build cut short by an exception left
    const auto spending = setupAreas::build(
        screens, setupAreas::Screens::faders, lists.positions, lists.indices,
        [&lists](const setupAreas::BuiltSlice& slice)
        {
            // Slice 4097 gets number 1, in the second block.
            const auto number = static_cast<std::uint32_t>(slice.place.number % slicesPerBlock);
            // Only new corners are filled: growing from 4 to 7 numbers the last three.
            lists.sliceNumbers.resize(lists.positions.size() / 2, number);
            lists.indexOffsets.push_back(
                {static_cast<unsigned>(slice.indexCount), static_cast<int>(slice.firstIndex)});
        });
    std::vector<std::string> leftEmptyNames;
    for (const auto& place : spending.leftEmpty)
    {
        const auto& slice = faderScreens::sliceAt(screens, place);
        lists.leftEmpty.push_back(slice.uniqueId);
        leftEmptyNames.push_back(slice.name.toStdString());
    }
    if (!leftEmptyNames.empty())
        lists.budgetNews.add(faderWords::budgetSpent(leftEmptyNames));
    // Stored last, so whoever sees true sees the finished lists.
    built.store(true, std::memory_order_release);
}

bool FaderReading::hasTheLayoutOf(const FaderReading& other) const
{
    // The sizes matter: screens of 2 and 1 slices and of 1 and 2 can list the same slice
    // identifiers.
    return screenIds == other.screenIds && screenSizes == other.screenSizes &&
           sliceIds == other.sliceIds;
}
