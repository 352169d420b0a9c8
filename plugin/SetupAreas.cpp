/*
 * Sizes one work budget from the points of all the chosen slices, then spends it on their areas in
 * order, so that a costly slice leaves less for those after it.
 */
#include "plugin/SetupAreas.h"

#include "geometry/AreaTriangles.h"

namespace setupAreas
{
Spending build(const juce::Array<Screen>& screens, Screens which, std::vector<float>& positions,
               std::vector<std::uint32_t>& indices, const std::function<void(BuiltSlice&)>& take)
{
    const auto places = faderScreens::slicePlaces(screens, which == Screens::faders);
    std::size_t points = 0;
    for (const auto& place : places)
        points += SliceArea::pointsGiven(faderScreens::sliceAt(screens, place));
    Spending spending{WorkBudget::forASetup(points), {}};

    for (const auto& place : places)
    {
        // firstIndex is read before the triangles are appended: with 12 indices already there and
        // two triangles added, it is 12 and indexCount 6.
        BuiltSlice built{place,
                         SliceArea::build(faderScreens::sliceAt(screens, place), spending.budget),
                         indices.size()};
        if (built.area.emptyBecause == SliceArea::budgetSpent)
            spending.leftEmpty.push_back(built.place);
        appendAreaTriangles(built.area.polygons, positions, indices);
        built.indexCount = indices.size() - built.firstIndex;
        take(built);
    }
    return spending;
}
} // namespace setupAreas
