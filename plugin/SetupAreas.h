#pragma once

#include "geometry/SliceArea.h"
#include "geometry/WorkBudget.h"
#include "plugin/FaderScreens.h"
#include "setup/Slice.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

/** The areas of a setup's slices, built as the effect builds those of its faders, for the effect
    and for the tools that tell what it does: the slices of the screens chosen, screen after screen
    and each screen's in its order (the faders' order), all from one WorkBudget made for the points
    those slices give, each area filled with triangles as soon as it is built. Whoever builds is
    handed each slice as it comes and keeps what it needs of it: the effect its triangles, a tool
    its area too. */
namespace setupAreas
{
/** Which of the screens given have their slices built. */
enum class Screens
{
    faders, ///< those that qualify (faderScreens::qualifies)
    others  ///< the rest
};

/** Where a slice that was built is: its number its position among the slices built. */
using SlicePlace = faderScreens::SlicePlace;

/** One slice, as it is handed over once built. */
struct BuiltSlice
{
    SlicePlace place;
    SliceArea area;
    std::size_t firstIndex = 0; ///< where its triangles' indices start in the list of indices
    std::size_t indexCount = 0; ///< three per triangle
};

/** What building took from the budget. */
struct Spending
{
    WorkBudget budget;                 ///< all of it, and what was left at the end
    std::vector<SlicePlace> leftEmpty; ///< the slices it left empty, in the order built
};

/** Builds the areas of the chosen screens' slices, appending their triangles to positions and
    indices as appendAreaTriangles does, and hands each slice to take once it is built. */
Spending build(const juce::Array<Screen>& screens, Screens which, std::vector<float>& positions,
               std::vector<std::uint32_t>& indices, const std::function<void(BuiltSlice&)>& take);
} // namespace setupAreas
