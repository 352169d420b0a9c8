#include "geometry/AreaOverlap.h"

#include "geometry/RingClipping.h"
#include "geometry/SweepCost.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <optional>
#include <polyclipping/clipper.hpp>

namespace
{
using Area = std::vector<AreaPolygon>;

/** An area as Clipper holds it: every outer ring running as Clipper's own outer rings run and
    every hole against them, so that each area winds once around what it covers and areas clipped
    together by the nonzero rule fill their union. */
struct HeldArea
{
    ClipperLib::Paths paths;
    std::vector<const Ring*> rings; ///< as given, for measuring
    std::size_t corners = 0;
    double size = 0.0;         ///< in squares of the grid; none for an area without extent
    ClipperLib::IntRect box{}; ///< of its outer rings

    bool hasExtent() const { return size > 0.0; }
};

bool canHold(const Area& area)
{
    return std::all_of(
        area.begin(), area.end(),
        [](const AreaPolygon& polygon)
        { return std::all_of(polygon.rings.begin(), polygon.rings.end(), RingClipping::canHold); });
}

HeldArea hold(const Area& area)
{
    HeldArea held;
    constexpr auto most = std::numeric_limits<ClipperLib::cInt>::max();
    held.box = {most, most, -most, -most};
    for (const auto& polygon : area)
        for (std::size_t ring = 0; ring < polygon.rings.size(); ++ring)
        {
            const bool outer = ring == 0;
            auto& path = held.paths.emplace_back();
            for (const auto& corner : polygon.rings[ring])
            {
                path.emplace_back(RingClipping::onGrid(corner.x), RingClipping::onGrid(corner.y));
                if (outer)
                {
                    held.box.left = std::min(held.box.left, path.back().X);
                    held.box.top = std::min(held.box.top, path.back().Y);
                    held.box.right = std::max(held.box.right, path.back().X);
                    held.box.bottom = std::max(held.box.bottom, path.back().Y);
                }
            }
            if (ClipperLib::Orientation(path) != outer)
                ClipperLib::ReversePath(path);
            held.size += ClipperLib::Area(path);
            held.rings.push_back(&polygon.rings[ring]);
            held.corners += path.size();
        }
    return held;
}

/** Calls visit(earlier, later) for each pair of areas with extent whose boxes overlap with
    extent, found by a sweep along x that compares boxes along y only where they overlap along x;
    false, part way, once it has compared more than maxComparisons pairs. */
template <typename Visit>
bool visitOverlappingBoxes(const std::vector<HeldArea>& areas,
                           const std::vector<std::size_t>& byLeft, std::size_t maxComparisons,
                           Visit&& visit)
{
    std::size_t comparisons = 0;
    for (auto a = byLeft.begin(); a != byLeft.end(); ++a)
    {
        const auto& box = areas[*a].box;
        for (auto b = std::next(a); b != byLeft.end() && areas[*b].box.left < box.right; ++b)
        {
            if (++comparisons > maxComparisons)
                return false;
            const auto& other = areas[*b].box;
            if (other.top < box.bottom && box.top < other.bottom)
                visit(std::min(*a, *b), std::max(*a, *b));
        }
    }
    return true;
}

/** The later areas whose boxes overlap each area's, for the areas that are given the clippings
    and the corners they need. */
struct Candidates
{
    std::vector<std::vector<std::size_t>> later; ///< ascending
    std::vector<bool> given;
};

/** The clippings and the corners an area needs: one clipping with each later area whose box
    overlaps its, and one more with them all together when they are more than one. */
struct Needs
{
    std::size_t later = 0;
    std::size_t laterCorners = 0;

    std::size_t clippings() const { return later + (later > 1 ? 1 : 0); }

    std::size_t corners(std::size_t own) const
    {
        return clippings() * own + laterCorners * (later > 1 ? 2 : 1);
    }
};

/** The candidates, the clippings and the corners shared out in draw order: an area is given
    what it needs when that much of both is left. Nullopt when finding them would compare more
    than allowed. The boxes are compared twice, to count and to keep, so that no more are kept
    than can be clipped. */
std::optional<Candidates> candidatesOf(const std::vector<HeldArea>& areas,
                                       const OverlapWork& allowed)
{
    std::vector<std::size_t> byLeft;
    for (std::size_t area = 0; area < areas.size(); ++area)
        if (areas[area].hasExtent())
            byLeft.push_back(area);
    std::sort(byLeft.begin(), byLeft.end(),
              [&areas](std::size_t a, std::size_t b)
              { return areas[a].box.left < areas[b].box.left; });

    std::vector<Needs> needs(areas.size());
    const auto count = [&](std::size_t earlier, std::size_t later)
    {
        ++needs[earlier].later;
        needs[earlier].laterCorners += areas[later].corners;
    };
    if (!visitOverlappingBoxes(areas, byLeft, allowed.comparisons, count))
        return std::nullopt;
    Candidates candidates{std::vector<std::vector<std::size_t>>(areas.size()),
                          std::vector<bool>(areas.size(), false)};
    auto clippings = allowed.clippings;
    auto corners = allowed.corners;
    for (std::size_t area = 0; area < areas.size(); ++area)
    {
        const auto clippingsNeeded = needs[area].clippings();
        const auto cornersNeeded = needs[area].corners(areas[area].corners);
        if (clippingsNeeded <= clippings && cornersNeeded <= corners)
        {
            candidates.given[area] = true;
            clippings -= clippingsNeeded;
            corners -= cornersNeeded;
        }
    }
    const auto keep = [&candidates](std::size_t earlier, std::size_t later)
    {
        if (candidates.given[earlier])
            candidates.later[earlier].push_back(later);
    };
    visitOverlappingBoxes(areas, byLeft, allowed.comparisons, keep);
    for (auto& areasAfter : candidates.later)
        std::sort(areasAfter.begin(), areasAfter.end());
    return candidates;
}

/** The size of what the subject shares with the others together, or why it was not clipped. */
struct Clipped
{
    double size = 0.0;
    AreaOverlap::Outcome outcome = AreaOverlap::Outcome::measured;
};

/** Clips the subject with the others, when the sweep's steps, measured first, fit in what is
    left; takes the steps measured from it. */
Clipped intersect(const HeldArea& subject, const std::vector<const HeldArea*>& others,
                  std::size_t& stepsLeft)
{
    auto rings = subject.rings;
    for (const auto* other : others)
        rings.insert(rings.end(), other->rings.begin(), other->rings.end());
    const auto cost = SweepCost::estimate(rings, stepsLeft, AreaOverlap::maxMeetings);
    stepsLeft -= std::min(stepsLeft, cost.edgeVisits);
    if (!cost.withinLimits)
        return {0.0, cost.meetings > AreaOverlap::maxMeetings ? AreaOverlap::Outcome::tooTangled
                                                              : AreaOverlap::Outcome::workSpent};
    try
    {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(subject.paths, ClipperLib::ptSubject, true);
        for (const auto* other : others)
            clipper.AddPaths(other->paths, ClipperLib::ptClip, true);
        ClipperLib::Paths shared;
        if (!clipper.Execute(ClipperLib::ctIntersection, shared, ClipperLib::pftNonZero,
                             ClipperLib::pftNonZero))
            return {0.0, AreaOverlap::Outcome::clippingFailed};
        // Clipper's holes run against its outer rings, so their areas count against them.
        double size = 0.0;
        for (const auto& path : shared)
            size += ClipperLib::Area(path);
        return {std::max(size, 0.0)};
    }
    catch (const std::exception&)
    {
        // Clipper throws where it meets a state it cannot resolve; the overlap is then unknown.
        return {0.0, AreaOverlap::Outcome::clippingFailed};
    }
}

AreaOverlap unmeasured(AreaOverlap::Outcome outcome)
{
    AreaOverlap overlap;
    overlap.outcome = outcome;
    return overlap;
}

/** The share of the area that the later areas cover, and which of them overlap it. */
AreaOverlap measureOne(const std::vector<HeldArea>& areas, std::size_t area,
                       const std::vector<std::size_t>& later, std::size_t& stepsLeft)
{
    const auto& subject = areas[area];
    AreaOverlap overlap;
    double mostByOne = 0.0;
    for (const auto other : later)
    {
        const auto shared = intersect(subject, {&areas[other]}, stepsLeft);
        if (shared.outcome != AreaOverlap::Outcome::measured)
            return unmeasured(shared.outcome);
        if (shared.size > 0.0)
        {
            overlap.coveredBy.push_back(other);
            overlap.shareUnderEach.push_back(std::min(shared.size / subject.size, 1.0));
            mostByOne = std::max(mostByOne, shared.size);
        }
    }
    auto covered = mostByOne;
    if (overlap.coveredBy.size() > 1 && mostByOne < subject.size)
    {
        std::vector<const HeldArea*> covering;
        for (const auto other : overlap.coveredBy)
            covering.push_back(&areas[other]);
        const auto shared = intersect(subject, covering, stepsLeft);
        if (shared.outcome != AreaOverlap::Outcome::measured)
            return unmeasured(shared.outcome);
        covered = shared.size;
    }
    overlap.share = std::clamp(covered / subject.size, 0.0, 1.0);
    return overlap;
}
} // namespace

const char* AreaOverlap::whyUnmeasured(Outcome outcome)
{
    switch (outcome)
    {
    case Outcome::measured:
        return "";
    case Outcome::workSpent:
        return "measuring it would take more work than is left";
    case Outcome::tooTangled:
        return "its edges and later slices' cross or touch too often to be measured in time";
    case Outcome::tooManyAlongside:
        return "too many slices lie alongside each other to be compared in time";
    case Outcome::cannotHold:
        return "a point of a slice is not a finite number or lies too far from the origin";
    case Outcome::clippingFailed:
        break;
    }
    return "the clipping library could not measure it";
}

std::vector<AreaOverlap>
AreaOverlap::measure(const std::vector<const std::vector<AreaPolygon>*>& areas,
                     const OverlapWork& allowed)
{
    std::vector<AreaOverlap> overlaps(areas.size());
    const auto leaveUnmeasured = [&](Outcome outcome, auto&& measurable)
    {
        for (std::size_t area = 0; area < areas.size(); ++area)
            if (measurable(area))
                overlaps[area] = unmeasured(outcome);
        return overlaps;
    };
    if (!std::all_of(areas.begin(), areas.end(), [](const Area* area) { return canHold(*area); }))
        return leaveUnmeasured(Outcome::cannotHold,
                               [&areas](std::size_t area) { return !areas[area]->empty(); });

    std::vector<HeldArea> held;
    held.reserve(areas.size());
    for (const auto* area : areas)
        held.push_back(hold(*area));
    const auto candidates = candidatesOf(held, allowed);
    if (!candidates)
        return leaveUnmeasured(Outcome::tooManyAlongside,
                               [&held](std::size_t area) { return held[area].hasExtent(); });

    auto stepsLeft = allowed.sweepSteps;
    for (std::size_t area = 0; area < areas.size(); ++area)
        if (held[area].hasExtent())
            overlaps[area] = candidates->given[area]
                                 ? measureOne(held, area, candidates->later[area], stepsLeft)
                                 : unmeasured(Outcome::workSpent);
    return overlaps;
}
