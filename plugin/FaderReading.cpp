#include "plugin/FaderReading.h"

#include "geometry/AreaTriangles.h"
#include "geometry/SliceArea.h"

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
    slicesElsewhere = ParameterTable::keepFaderScreens(screens);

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
