#pragma once

#include "ffgl/Plugin.h"
#include "plugin/DataTypes.h"
#include "setup/Slice.h"

#include <cstdint>
#include <vector>

/** The Lumadrape effect: one float parameter per slice of every output screen of the host whose
    name contains "fader", named after the slice and defaulting to 1 when the slice is switched
    on, 0 when it is off. The screens are read from the host's files when an object is made, and
    stay as read for the object's lifetime.
*/
class LumadrapePlugin : public ffglqs::Plugin
{
public:
    /** Reads the host's setup and makes the parameters; never fails (no setup: no parameters). */
    LumadrapePlugin();
    ~LumadrapePlugin() override;

private:
    /** Replaces faderScreens with the host's screens whose name contains "fader", in any case. */
    void checkAssForSlices();

    juce::Point<int> viewportSize;                    ///< width and height given to InitGL
    juce::Array<Screen> faderScreens;                 ///< the kept screens, whole, in setup order
    std::vector<float> vertices;                      ///< x, y, u, v of every slice's outline
    std::vector<DataTypes::IndexOffset> indexOffsets; ///< one per slice, in parameter order
    std::uint32_t vao = 0;
    std::uint32_t vbo = 0;
    std::uint32_t ibo = 0;
};
