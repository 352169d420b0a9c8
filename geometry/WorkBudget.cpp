/*
 * Keeps three separate allowances, filled from a point count, tested together by fits and drawn
 * down by take, with no trade between the kinds.
 */
#include "geometry/WorkBudget.h"

#include <algorithm>

void WorkBudget::take(const AreaWork& work)
{
    // The minimum stops the unsigned subtraction from wrapping: 5 left less 8 gives 0.
    left.corners -= std::min(left.corners, work.corners);
    left.sweepSteps -= std::min(left.sweepSteps, work.sweepSteps);
    left.fillingSteps -= std::min(left.fillingSteps, work.fillingSteps);
}

WorkBudget WorkBudget::forASetup(std::size_t pointsGiven)
{
    // For 1,000 points: 103,000 corners and 1,015,000 steps of either kind.
    return WorkBudget{{forAnySetup.corners + forEachPointGiven.corners * pointsGiven,
                       forAnySetup.sweepSteps + forEachPointGiven.sweepSteps * pointsGiven,
                       forAnySetup.fillingSteps + forEachPointGiven.fillingSteps * pointsGiven}};
}

bool WorkBudget::fits(const AreaWork& work) const
{
    return work.corners <= left.corners && work.sweepSteps <= left.sweepSteps &&
           work.fillingSteps <= left.fillingSteps;
}
