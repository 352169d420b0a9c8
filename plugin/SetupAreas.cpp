/*
 * Builds the chosen screens' slices in two passes: the first sums the points they give, which
 * sizes the one budget, and the second builds each area from it, appends its triangles to the
 * shared lists and hands it over. Both passes choose with isChosen, so the budget counts just the
 * slices built.
 */
#include "plugin/SetupAreas.h"

#include "geometry/AreaTriangles.h"

namespace setupAreas
{
namespace
{
bool isChosen(const Screen& screen, Screens which)
{
    return screen.hasFaderName() == (which == Screens::faders);
}
} // namespace

Spending build(const juce::Array<Screen>& screens, Screens which, std::vector<float>& positions,
               std::vector<std::uint32_t>& indices, const std::function<void(BuiltSlice&)>& take)
{
    std::size_t points = 0;
    for (const auto& screen : screens)
        if (isChosen(screen, which))
            for (const auto& slice : screen.slices)
                points += SliceArea::pointsGiven(slice);
    Spending spending{WorkBudget::forASetup(points), {}};

    std::size_t number = 0;
    for (int screen = 0; screen < screens.size(); ++screen)
    {
        const auto& chosen = screens.getReference(screen);
        if (!isChosen(chosen, which))
            continue;
        for (int slice = 0; slice < chosen.slices.size(); ++slice)
        {
            // number skips the screens not chosen, while screen counts them. firstIndex must be
            // read before the triangles are appended, as indexCount is the growth since.
            BuiltSlice built{
                {static_cast<std::size_t>(screen), static_cast<std::size_t>(slice), number++},
                SliceArea::build(chosen.slices.getReference(slice), spending.budget),
                indices.size()};
            if (built.area.emptyBecause == SliceArea::budgetSpent)
                spending.leftEmpty.push_back(built.place);
            appendAreaTriangles(built.area.polygons, positions, indices);
            built.indexCount = indices.size() - built.firstIndex;
            // take may move from built, as nothing reads it afterwards.
            take(built);
        }
    }
    return spending;
}
} // namespace setupAreas
