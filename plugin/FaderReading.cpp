#include "plugin/FaderReading.h"

#include "geometry/AreaTriangles.h"
#include "geometry/SliceArea.h"

#include <algorithm>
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
    for (const auto& screen : screens)
        if (!screen.hasFaderName())
            for (const auto& slice : screen.slices)
                slicesElsewhere.push_back(slice.uniqueId);
    std::sort(slicesElsewhere.begin(), slicesElsewhere.end());
    screens.removeIf([](const Screen& screen) { return !screen.hasFaderName(); });

    PointBudget budget;
    for (const auto& screen : screens)
    {
        screenIds.push_back(screen.uniqueId);
        screenSizes.push_back(screen.slices.size());
        for (const auto& slice : screen.slices)
        {
            const auto number = static_cast<std::uint32_t>(sliceIds.size() % slicesPerBlock);
            const auto firstIndex = indices.size();
            appendAreaTriangles(SliceArea::build(slice, budget).polygons, positions, indices);
            sliceNumbers.resize(positions.size() / 2, number);
            indexOffsets.push_back(
                {static_cast<unsigned>(indices.size() - firstIndex), static_cast<int>(firstIndex)});
            sliceIds.push_back(slice.uniqueId);
        }
    }

    if (before != nullptr && hasTheLayoutOf(*before))
        sameLayoutAs = before->serial;
}

bool FaderReading::hasTheLayoutOf(const FaderReading& other) const
{
    return screenIds == other.screenIds && screenSizes == other.screenSizes &&
           sliceIds == other.sliceIds;
}
