#pragma once

#include <cstddef>

/** Work of building areas, in the units of SliceArea's limits. */
struct AreaWork
{
    std::size_t corners = 0;      ///< drawn, curves flattened
    std::size_t sweepSteps = 0;   ///< of the cutting sweep (SweepCost::edgeVisits)
    std::size_t fillingSteps = 0; ///< of filling with triangles (fillingSteps)
};

/** The work that building the areas of one setup's slices may take in all, spent slice by slice
    in the order the areas are built (the faders' order), so that building them never costs much
    more than reading the setup, however many slices each stay within their own limits: a little
    for any setup, and some for each point the setup's slices give. A slice that needs more than
    is left of any kind draws nothing. When it needs more corners than are left, nothing was done
    and the budget stays for the slices after it; when its cut or its filling does not fit, the
    slice was flattened and measured or cut to find that out, so the rest of that kind is taken,
    and once any kind is all taken no later slice draws.

    Reading takes about 1 us per point given; the work allowed for it, at what each unit costs on
    the slowest shapes measured (0.1 us a corner, 10 ns a step of the sweep, 1.5 ns one of
    filling), a third of that or less; what any setup is allowed, about 10 ms. */
class WorkBudget
{
public:
    static constexpr AreaWork forAnySetup{100'000, 1'000'000, 1'000'000};
    static constexpr AreaWork forEachPointGiven{3, 15, 15};

    /** The budget of a setup whose slices give that many points in all (rectangles, contours
        and masks). */
    static WorkBudget forASetup(std::size_t pointsGiven);

    explicit WorkBudget(AreaWork work) : total(work), left(work) {}

    /** Whether the work fits in what is left. */
    bool fits(const AreaWork& work) const;

    /** Takes the work, or all of each kind that is left when there is less. */
    void take(const AreaWork& work);

    const AreaWork& getTotal() const { return total; }
    const AreaWork& getLeft() const { return left; }

private:
    AreaWork total;
    AreaWork left;
};
