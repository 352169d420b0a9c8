#include "plugin/FaderReading.h"

#include "geometry/AreaTriangles.h"
#include "geometry/SliceArea.h"
#include "plugin/FaderWords.h"

#include <atomic>

namespace
{
std::uint64_t nextSerial()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
} // namespace

FaderReading::FaderReading(SetupReading setup, const FaderReading* before)
    : SetupReading(std::move(setup)), serial(nextSerial())
{
    noFadersBecause = faderWords::noFadersReason(findings, screens);
    slicesElsewhere = ParameterTable::keepFaderScreens(screens);

    for (const auto& screen : screens)
    {
        screenIds.push_back(screen.uniqueId);
        screenSizes.push_back(screen.slices.size());
        for (const auto& slice : screen.slices)
            sliceIds.push_back(slice.uniqueId);
    }

    if (before != nullptr && hasTheLayoutOf(*before))
        sameLayoutAs = before->serial;
}

const FaderTriangles& FaderReading::triangles() const
{
    if (!hasTriangles())
        std::call_once(building, [this] { buildTriangles(); });
    return builtTriangles;
}

void FaderReading::buildTriangles() const
{
    auto& lists = builtTriangles;
    lists = {}; // what a build cut short by an exception left
    std::size_t points = 0;
    for (const auto& screen : screens)
        for (const auto& slice : screen.slices)
            points += SliceArea::pointsGiven(slice);
    auto budget = WorkBudget::forASetup(points);
    std::vector<std::string> leftEmptyNames;
    for (const auto& screen : screens)
        for (const auto& slice : screen.slices)
        {
            const auto number =
                static_cast<std::uint32_t>(lists.indexOffsets.size() % slicesPerBlock);
            const auto firstIndex = lists.indices.size();
            const auto area = SliceArea::build(slice, budget);
            if (area.emptyBecause == SliceArea::budgetSpent)
            {
                lists.leftEmpty.push_back(slice.uniqueId);
                leftEmptyNames.push_back(slice.name.toStdString());
            }
            appendAreaTriangles(area.polygons, lists.positions, lists.indices);
            lists.sliceNumbers.resize(lists.positions.size() / 2, number);
            lists.indexOffsets.push_back({static_cast<unsigned>(lists.indices.size() - firstIndex),
                                          static_cast<int>(firstIndex)});
        }
    lists.budgetNews = setupNews::ofBudget(leftEmptyNames);
    built.store(true, std::memory_order_release);
}

bool FaderReading::hasTheLayoutOf(const FaderReading& other) const
{
    return screenIds == other.screenIds && screenSizes == other.screenSizes &&
           sliceIds == other.sliceIds;
}
