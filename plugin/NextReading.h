#pragma once

#include "plugin/FaderReading.h"
#include "plugin/FaderWords.h"
#include "plugin/LogLines.h"

#include <memory>

/** The one way from a reading of the host's setup to the effect's (FaderReading), which the live
    setup and lumadrape-host both take: its fader screens (faderScreens), why there are none,
    what each parameter is in it and what the host's log is told of it, whole before anyone shares
    it.

    Each reading follows the reading in use before it. The first registers the parameters: its
    fader screens fix the faders, and its table is theirs at the host's start
    (ParameterTable::atStart). A later reading whose files were not each read whole, as when one
    is met while it is written, is passed over: it is not followed, and keeps the table in use.
    Every other reading's table follows the one in use (ParameterTable::follow), so that a spare
    a slice took stays that slice's. */
namespace nextReading
{
/** Whether the effect follows the setup read after the reading in use, none at the host's start:
    the first always, a later one when its setup file and the preset it names were each read
    whole. */
bool isFollowed(const SetupReading& setup, const FaderReading* inUse);

/** The effect's reading of the setup read, after the reading in use (null at the host's start).
    Its news are of the host's start for the first, else of what changed since the reading in use,
    after untold: what the reading in use had to tell and no one told. The reason for no faders
    names paths as shown gives them. */
std::shared_ptr<const FaderReading> make(SetupReading setup,
                                         std::shared_ptr<const FaderReading> inUse,
                                         LogLines untold = {},
                                         const faderWords::ShownPath& shown = faderWords::fullPath);
} // namespace nextReading
