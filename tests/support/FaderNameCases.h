#pragma once

// Setups whose slices share names, and the names their faders register with the host under: the
// same cases for the library on Linux and for the DLL under Wine.

#include "tests/support/SetupXml.h"

#include <string>
#include <vector>

namespace fixtures
{
struct FaderNameCase
{
    std::string what;
    std::vector<ScreenSpec> screens; ///< every one a fader screen
    /** The registered names in parameter order: screen by screen, and within a screen the
        reverse of the file's order. */
    std::vector<std::string> names;

    /** The slices' full names in parameter order: the faders' display names. */
    std::vector<std::string> fullNames() const;
};

/** Arena's default slice names on two screens, names alike in their first 16 bytes, a suffix that
    would give a real slice's name, multi-byte names cut to fit their suffixes, and a setup
    without shared names. */
std::vector<FaderNameCase> faderNameCases();
} // namespace fixtures
