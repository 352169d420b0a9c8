#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct FaderReading;

/** Lines for the host's log, each beginning "Lumadrape: ": at most mostLines of them, then one
    that says how many more there were. */
class LogLines
{
public:
    static constexpr std::size_t mostLines = 10;

    void add(const std::string& text);

    /** Adds the later lines after these, counting those past the most as more. */
    void append(const LogLines& later);

    /** Every line to write, the one that counts the lines left out last. */
    const std::vector<std::string>& lines() const { return written; }

    bool isEmpty() const { return written.empty(); }

private:
    std::vector<std::string> written;
    std::size_t leftOut = 0;
};

/** What the effect tells the host's log of the setup, in the words lumadrape-host explain uses.
    The lines are made where a reading is made, never in a frame, which only hands them over. */
namespace setupNews
{
/** Of the host's start: how many faders the registered reading gives and where they come from,
    or why it gives none; then one line per input other than the composition that feeds fader
    slices, and where the effect must sit for them to fade. */
LogLines atStart(const FaderReading& registered);

/** Of what changed from one reading in use to the next, whose table follows the earlier's:
    slices added that took a spare or found none, faders hidden or shown again, and slices that
    take their picture from another input now. */
LogLines since(const FaderReading& before, const FaderReading& after);

/** Of the fader slices, by name, that the setup's budget of work left empty; none without. */
LogLines ofBudget(const std::vector<std::string>& leftEmpty);
} // namespace setupNews
