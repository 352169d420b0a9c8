#pragma once

#include "ffgl/Param.h"
#include "plugin/DataTypes.h"
#include "plugin/LogLines.h"
#include "plugin/ParameterTable.h"
#include "setup/HostSetup.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

/** What frames draw of a reading's fader slices: their triangles in composition pixels, slice
    after slice, in one list of corners and one of indices; every corner carries its slice's number
    within its block of FaderReading::slicesPerBlock slices, the slices whose opacities the shader
    finds in one uniform block. */
struct FaderTriangles
{
    std::vector<float> positions;            ///< x and y of every corner, in composition pixels
    std::vector<std::uint32_t> sliceNumbers; ///< per corner: its slice's number in its block
    std::vector<std::uint32_t> indices;      ///< three corners per triangle
    std::vector<DataTypes::IndexOffset> indexOffsets; ///< each slice's indices, by number
    /** The uniqueIds of the slices the setup's budget of work left empty, in their order. */
    std::vector<juce::int64> leftEmpty;
    /** What the host's log is told of those: which faders draw nothing. */
    LogLines budgetNews;
};

/** A reading of the host's setup as the effect keeps it: the screens whose slices are the effect's
    faders (faderScreens), what was met on the way, the slices' identifiers, what each parameter
    is now and what the host's log is told of it. Made whole by nextReading::make, which follows
    the reading in use before it; instances share it as it is, once the live setup has put it in
    use.

    The slices' triangles are built when first asked for, not with the reading: registering the
    faders needs their names only, so the host's start never waits for the areas. Whoever asks
    first builds them, in parameter order from one WorkBudget (setupAreas::build), keeping their
    triangles only; whoever asks meanwhile waits for them. A frame only takes a reading whose
    triangles are built, and so only uploads and compares lists.

    The slices are numbered from 0, screen after screen.
*/
struct FaderReading : SetupReading
{
    /** Keeps the fader screens of the setup read, with their slices' identifiers and where the
        other screens' slices are; builds no area. The rest nextReading::make gives it. */
    explicit FaderReading(SetupReading setup);

    /** The fader slices' triangles, built on the first call, on the thread that makes it. */
    const FaderTriangles& triangles() const;

    /** Whether the triangles are built, so that triangles() returns at once. */
    bool hasTriangles() const { return built.load(std::memory_order_acquire); }

    /** Whether the other holds screens and slices of the same identifiers in the same places:
        then every slice of one is found under its own number in the other. */
    bool hasTheLayoutOf(const FaderReading& other) const;

    /** 16 KB of floats: the most every GL 4.1 driver holds in a uniform block. */
    static constexpr std::size_t slicesPerBlock = 4096;

    /** The reading's own number in the process, from 1: a later reading has a greater one. */
    const std::uint64_t serial;
    /** The serial of the reading before this one when both hold the same layout, else 0. */
    std::uint64_t sameLayoutAs = 0;

    /** The reading whose fader screens give the parameters, the first the effect put in use: null
        for that reading itself. */
    std::shared_ptr<const FaderReading> registered;

    /** The fader screens that give the parameters: the registered reading's. */
    const juce::Array<Screen>& registeredScreens() const
    {
        return registered != nullptr ? registered->screens : screens;
    }

    /** Whether its table follows the setup read: always the first's; a later reading's when its
        files were each read whole (nextReading::isFollowed). One that is not followed is never put
        in use, and its table is the one of the reading in use. */
    bool followed = true;

    std::vector<juce::int64> screenIds; ///< each screen's uniqueId
    std::vector<int> screenSizes;       ///< each screen's number of slices
    std::vector<juce::int64> sliceIds;  ///< each slice's uniqueId, by number
    /** The uniqueIds of the slices of the other screens, sorted: where a fader's slice may have
        gone. */
    std::vector<juce::int64> slicesElsewhere;

    /** Every screen's name, fader screen or not, in the setup's order: screen N, as a slice's input
        names it, is the N-th. */
    std::vector<std::string> screenNames;

    /** Why the setup gives no faders (faderWords::noFadersReason); empty when it does. */
    std::string noFadersBecause;

    /** What each parameter is in this reading. */
    ParameterTable parameters;
    /** The serial of the reading whose table this one's follows, 0 for the first: its changes are
        those since that one. */
    std::uint64_t parametersFollow = 0;
    /** The elements of "Slices from" as the host sees them (ParameterTable::sources), shared with
        the reading before while they stay the same, so that a frame hands them over without
        making anything. */
    ffglqs::Param::Elements slicesFromElements;

    /** What the host's log is told of this reading: of the host's start for the first, else of
        what changed since the reading in use before it, after what a reading no one told had to
        tell. */
    LogLines news;

    /** Whether the caller is the first to ask, and so tells the host's log the news, or the
        triangles' budgetNews: each is told once, however many instances take the reading. */
    bool claimNews() const { return !newsClaimed.exchange(true); }
    bool claimBudgetNews() const { return !budgetNewsClaimed.exchange(true); }

private:
    void buildTriangles() const;

    mutable std::once_flag building;
    mutable std::atomic<bool> built{false};
    mutable FaderTriangles builtTriangles; ///< written once, under building
    mutable std::atomic<bool> newsClaimed{false};
    mutable std::atomic<bool> budgetNewsClaimed{false};
};
