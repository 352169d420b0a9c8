#pragma once

#include "ffgl/FFGLShader.h"
#include "ffgl/Plugin.h"
#include "plugin/DataTypes.h"
#include "setup/Slice.h"

#include <cstdint>
#include <limits>
#include <vector>

/** The Lumadrape effect: one float parameter per slice of every output screen of the host whose
    name contains "fader", named after the slice, grouped under the screen's name and defaulting to
    1 when the slice is switched on, 0 when it is off. The screens are read from the host's files
    when an object is made. An instance keeps the parameters of the prototype, which the host
    showed, each bound to the same slice in the setup as the instance read it.

    Each frame shows the input only inside the slices whose parameter is above 0, each faded by
    its parameter, on transparent black. The slices' triangles are built once, at InitGL, for the
    viewport given there, into one vertex and one index buffer with one index range per slice.
*/
class LumadrapePlugin : public ffglqs::Plugin
{
public:
    /** Reads the host's setup and makes the parameters; never fails (no setup: no parameters). */
    LumadrapePlugin();
    ~LumadrapePlugin() override;

    /** Takes on the parameters the host was shown, the prototype's, and binds each to its slice
        in the setup as this object read it: the same slice found by identifier (or position), or
        none when it is gone. Slices the host was not shown get no parameter and are not drawn. */
    FFResult FollowPrototype(const CFFGLPlugin& prototype) override;

    /** Triangulates every slice for the viewport's size, uploads the geometry and compiles the
        mask shader; FF_FAIL when the shader does not build, with nothing left allocated. */
    FFResult InitGL(const FFGLViewportStruct* viewport) override;

    /** Deletes every GL object InitGL made; harmless when there are none. */
    FFResult DeInitGL() override;

    /** Clears the host's framebuffer to transparent black and draws each slice whose parameter
        is above 0 with the first input, multiplied by the parameter. FF_FAIL without an input. */
    FFResult ProcessOpenGL(ProcessOpenGLStruct* frame) override;

private:
    /** Replaces faderScreens with the host's screens whose name contains "fader", in any case. */
    void checkAssForSlices();

    /** Fills vertices and indexOffsets from faderScreens and uploads them; vao must be bound. */
    void setCoords();

    /** Sets the input's content part as "mUV", unless the program holds it already. */
    void setContentScale(float x, float y);

    /** Draws count indices from offset at the opacity; nothing for none. */
    void drawIndices(int offset, unsigned count, float opacity);

    /** The values the program's uniforms hold, so that a frame sets only what changed. NaN until
        set, which compares unequal to every value. */
    struct UniformValues
    {
        float opacity = std::numeric_limits<float>::quiet_NaN();
        juce::Point<float> contentScale{std::numeric_limits<float>::quiet_NaN(),
                                        std::numeric_limits<float>::quiet_NaN()};
    };

    juce::Point<int> viewportSize; ///< width and height given to InitGL
    /** The kept screens, whole, in setup order: their slices, in order, are the parameters. An
        instance's are the prototype's screens with each slice as it is now (one that is gone
        keeps its place without an outline). */
    juce::Array<Screen> faderScreens;
    std::vector<float> vertices;                      ///< x, y, u, v of every slice's outline
    std::vector<DataTypes::IndexOffset> indexOffsets; ///< one per slice, in parameter order
    std::uint32_t vao = 0;
    std::uint32_t vbo = 0;
    std::uint32_t ibo = 0;
    ffglex::FFGLShader shader; ///< draws the input through the slices' triangles
    std::int32_t opacityLocation = 0;
    std::int32_t contentScaleLocation = 0; ///< of "mUV"
    UniformValues uniformsSet;
};
