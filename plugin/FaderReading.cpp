#include "plugin/FaderReading.h"

#include "geometry/AreaTriangles.h"
#include "geometry/SliceArea.h"

FaderReading::FaderReading(SetupReading setup) : SetupReading(std::move(setup))
{
    screens.removeIf([](const Screen& screen) { return !screen.hasFaderName(); });

    PointBudget budget;
    for (const auto& screen : screens)
        for (const auto& slice : screen.slices)
        {
            const auto number = static_cast<std::uint32_t>(slices.size() % slicesPerBlock);
            const auto firstIndex = indices.size();
            appendAreaTriangles(SliceArea::build(slice, budget).polygons, positions, indices);
            sliceNumbers.resize(positions.size() / 2, number);
            indexOffsets.push_back(
                {static_cast<unsigned>(indices.size() - firstIndex), static_cast<int>(firstIndex)});
            slices.push_back(&slice);
        }
}
