#pragma once

#include "geometry/AreaPolygon.h"

#include <cstddef>
#include <vector>

/** Work of measuring overlaps, in the units of AreaOverlap's limits. */
struct OverlapWork
{
    std::size_t comparisons = 0; ///< of two areas' bounding boxes
    std::size_t clippings = 0;   ///< calls of the clipping library
    std::size_t corners = 0;     ///< of the areas clipped, counted again in each clipping
    std::size_t sweepSteps = 0;  ///< of the clipping sweeps (SweepCost::edgeVisits)
};

/** How much of a slice's area the slices drawn after it cover.

    The effect draws the slices of an input in order, each over the ones before: where later
    slices at full opacity lie over an earlier one, its fader changes nothing. Given the areas of
    slices in the order they are drawn (SliceArea::polygons, composition pixels), measure tells for
    each the share of its area that lies under the union of the areas after it, and which of those
    overlap it, with the share under each alone. Each polygon is its outer ring less its holes,
    whichever way each ring runs; an area is its polygons together. Corners are taken as Clipper
    holds them (RingClipping::onGrid), and areas overlap where they share some of that grid's
    area: areas that only touch, along an edge or at a corner, do not.

    The work is bounded whatever the areas hold. Besides one pass over every corner and a sort of
    the areas, the areas whose bounding boxes overlap are found by a sweep along x, twice (to count
    them, then to keep those that will be clipped), each comparing at most allowed.comparisons
    pairs of boxes; past that no slice is measured. Only those areas are clipped: each area with
    each later one whose box overlaps its, then with all of those that overlap it together unless
    one alone covers it. The clippings and their corners are shared out in draw order before any
    is made: a slice is given what it needs when that much of allowed is left, and otherwise is not
    measured, so that the slices after it may be. Each clipping is measured first (SweepCost) and
    takes its steps from what is left; one whose edges meet more than maxMeetings times, or whose
    steps are more than are left, is not made, and its slice is not measured.

    At the slowest costs measured (5 ns a comparison, 1.5 us a clipping, 0.5 us a corner, 16 ns a
    step, for overlapping stripes of bars), each kind of work allowed takes at most a quarter to
    half a second, and the setups that make the most of it stop after about a quarter
    (bench/OverlapBenchmarks.cpp): the tool answers within about a second.
*/
struct AreaOverlap
{
    /** How measuring a slice went. */
    enum class Outcome
    {
        measured,
        workSpent,        ///< what is left of the work allowed is too little for it
        tooTangled,       ///< the edges of one of its clippings meet more than maxMeetings times
        tooManyAlongside, ///< comparing the areas' boxes would take more than allowed
        cannotHold,       ///< a corner of some area is one that Clipper cannot hold
        clippingFailed    ///< the clipping library gave up
    };

    /** Why a slice was not measured, in words; empty for one that was. */
    static const char* whyUnmeasured(Outcome outcome);

    double share = 0.0;                 ///< of the slice's area, under later slices: 0 to 1
    std::vector<std::size_t> coveredBy; ///< the later slices whose areas overlap its, ascending
    /** Of the slice's area, the share under each of coveredBy alone: a slice that covers most of
        it stands apart from one that only grazes its edge. */
    std::vector<double> shareUnderEach;
    /** When not measured, share, coveredBy and shareUnderEach are not known. */
    Outcome outcome = Outcome::measured;

    bool isMeasured() const { return outcome == Outcome::measured; }

    /** Measures, for each area in draw order, how much of it the areas after it cover, within the
        work allowed. An area without extent is covered by nothing and covers nothing. A corner that
        Clipper cannot hold (RingClipping::canHold), which no SliceArea has, leaves every slice with
        an area unmeasured. None of the pointers may be null. */
    static std::vector<AreaOverlap>
    measure(const std::vector<const std::vector<AreaPolygon>*>& areas,
            const OverlapWork& allowed = allowedWork);

    static constexpr OverlapWork allowedWork{20'000'000, 200'000, 1'000'000, 20'000'000};
    /** The most meetings of edges (SweepCost::meetings) in one clipping: as many as a slice's own
        cut may resolve (SliceArea::maxMeetings). */
    static constexpr std::size_t maxMeetings = 10'000;
};
