#pragma once

#include "ffgl/FFGLShader.h"
#include "ffgl/GLObjects.h"
#include "ffgl/Plugin.h"
#include "geometry/Utilities.h"
#include "plugin/LiveSetup.h"
#include "setup/Slice.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

/** The Lumadrape effect: one float parameter per slice of every output screen of the host whose
    name contains "fader", named after the slice, grouped under the screen's name and defaulting to
    1 when the slice is switched on, 0 when it is off; then ParameterTable::spareCount spare
    faders under "New slices", hidden until a slice added while the host runs takes one; then the
    option "Slices from", which says where the instance sits (slicesFrom): the composition, a
    group or a layer. Each registers with the host under a name no other parameter has
    (uniqueFaderNames), which stays while the host runs; a fader's display name is the slice's
    full name. An instance shows, and draws, only the faders and spares whose slices take their
    picture from where it sits: a slice of another input, drawn over them, would decide what they
    show.

    The screens come from the process's live setup (LiveSetup), which reads the host's files only
    when they have changed, and whose registered reading gives every object the same parameters.
    At every frame that finds a newer reading of the setup, an instance shows each parameter as
    the reading's table says: each fader draws its slice where it is now under its name now, a
    spare a slice took is shown under the slice's and its screen's names at the slice's default,
    a parameter without a slice is hidden, and "Slices from" lists the sources the table has; the
    host learns of each change by an event, and of what another choice in "Slices from" shows
    and hides at the next frame.

    Each frame shows the input only inside the slices it shows whose parameter is above 0, each
    faded by its parameter, on transparent black, in one draw whatever the values: the reading's
    triangles (in composition pixels) are uploaded at InitGL, which builds them when no one has
    yet, and whenever a frame takes a newer reading whose triangles are built, into one vertex and
    one index buffer with one index range per slice. The vertex shader places them in the
    viewport given to InitGL, and finds each slice's opacity by the slice number its corners
    carry, in a uniform buffer that a frame updates only where a value changed. Hosts may hand
    over textures with their top image row first; the picture is the same.

    Where the host hands over its log, the effect tells it what a VJ would want to know of the
    setup (setupNews): at the host's start, when the prototype reads it; of each change, at the
    first frame of any instance that takes it; of the faders the budget of work left empty, when
    their areas are built. Each is told once however many instances take the reading, from inside
    the host's calls only, and never for every frame.
*/
class LumadrapePlugin : public ffglqs::Plugin
{
public:
    /** On the host's thread: reads the host's setup and makes the parameters, building no area;
        never fails (no setup: the spares alone). Made first in the process, it makes the live
        setup, whose frames look at the host's files at most every setupCheckInterval. */
    explicit LumadrapePlugin(
        std::chrono::nanoseconds setupCheckInterval = LiveSetup::checkInterval);
    /** On the host's thread. */
    ~LumadrapePlugin() override;

    /** On the host's thread: takes on the parameters the host was shown, the prototype's, and
        shows each as the table of the reading this object took says: a fader bound to its slice,
        found by identifier (or position), or hidden when it is gone; a spare taken by a slice
        added since, or hidden. No event is raised for what the instance reports from the start
        but display names. */
    FFResult FollowPrototype(const CFFGLPlugin& prototype) override;

    /** On the host's thread, with its GL context current: uploads the slices' triangles,
        building them when no instance has yet, to be drawn in the viewport's size, and compiles
        the mask shader; FF_FAIL when the shader does not build, with nothing left allocated. From
        now on the instance's frames follow the setup. */
    FFResult InitGL(const FFGLViewportStruct* viewport) override;

    /** On the host's thread, with its GL context current: deletes every GL object InitGL made;
        harmless when there are none. */
    FFResult DeInitGL() override;

    /** On a frame's thread: clears the host's framebuffer to transparent black and draws each
        slice whose parameter is above 0 with the first input, multiplied by the parameter, in the
        newest reading of the setup whose triangles are built. FF_FAIL without an input. Waits for
        no lock and frees no reading (LiveSetup). */
    FFResult ProcessOpenGL(ProcessOpenGLStruct* frame) override;

    /** The slices whose opacities share one uniform block. A frame draws once per block with a
        visible slice. */
    static constexpr std::size_t slicesPerBlock = FaderReading::slicesPerBlock;

private:
    /** Takes the live setup's reading for a new object, and the registered one: the screens of
        that one whose name contains "fader" give the faders it shows the host. */
    void checkAssForSlices();

    /** Tells the host's log what the reading has to tell, unless an instance told it. */
    void tell(const FaderReading& taken);

    /** Tells the host's log which faders the budget of work left empty in the reading, unless an
        instance told it; its triangles are built. */
    void tellBudget(const FaderReading& taken);

    static void writeToHostLog(const LogLines& news);

    /** Shows each parameter as the reading taken last says it is, after the earlier reading,
        whose parameters the host was shown; tells the host of changes by events when it is to
        be told. */
    void followReading(const FaderReading& earlier, bool tellHost);

    /** Shows the changes of the parameter (ParameterTable::Change bits) in the reading taken
        last: whether the instance shows it (ParameterTable::isShownOn), its display name, and
        the value a spare starts at. */
    void showChanges(FFUInt32 index, unsigned changes, bool tellHost);

    /** Takes the value of "Slices from" as the source the instance sits on; true when it is
        another value than the one taken before. Allocates nothing. */
    bool takeSource();

    /** Shows the faders and spares that act in this instance, as the reading taken last and the
        source say (ParameterTable::isShownOn), and hides the others; tells the host of each
        change by an event when it is to be told. */
    void showView(bool tellHost);

    /** Uploads the reading's triangles with each corner's slice number; vao must be bound. */
    void setCoords();

    /** Sets every slice of the reading at 0, to be sent with the next draw, and makes the opacity
        buffer's storage when the reading needs another size of it. */
    void makeOpacities();

    /** A run of slices, by their numbers; empty when first is not below end. */
    struct SliceRange
    {
        std::size_t first = std::numeric_limits<std::size_t>::max();
        std::size_t end = 0;

        bool isEmpty() const { return first >= end; }
        void add(std::size_t slice);
    };

    /** Takes the value of every fader and spare shown in this instance as its slice's opacity (0
        for none above 0, and for every other slice) and returns the slices from the first to the
        last visible one. Changed opacities join unsentOpacities. */
    void takeOpacities(SliceRange& visible);

    /** Draws the visible slices of one block, their opacities bound; sends the unsent ones
        first. */
    void drawBlock(std::size_t block, const SliceRange& visible);

    /** Sets the input's content part as "mUV", unless the program holds it already. */
    void setContentScale(float x, float y);

    /** Sets "topRowFirst", unless the program holds it already. */
    void setTopRowFirst(bool topRowFirst);

    /** The values the program's uniforms hold, so that a frame sets only what changed. NaN and
        -1 until set, which compare unequal to every value. */
    struct UniformValues
    {
        juce::Point<float> contentScale{std::numeric_limits<float>::quiet_NaN(),
                                        std::numeric_limits<float>::quiet_NaN()};
        int topRowFirst = -1;
    };

    std::shared_ptr<LiveSetup> liveSetup;        ///< the process's, shared by every object
    std::shared_ptr<const FaderReading> reading; ///< the newest this object took
    std::optional<LiveSetup::Follower> follower; ///< while the instance holds GL resources
    juce::Point<int> viewportSize;               ///< width and height given to InitGL
    /** The reading whose screens the host was shown, in setup order: their slices, in order, are
        the faders, the spares after them. The live setup's registered one, every object's. */
    std::shared_ptr<const FaderReading> shownReading;
    /** The value of "Slices from" taken last, once taken, and the source it names: the input
        whose fader slices the instance draws. */
    bool sourceTaken = false;
    float sourceValue = 0.0f;
    int source = slicesFrom::composition;

    /** The vertex array and buffers of an instance: made together by InitGL, deleted together
        by DeInitGL. */
    struct GLObjects
    {
        ffglex::VertexArrayObject vao;
        Utils::RoomyBuffer vbo; ///< every corner's position, in composition pixels
        Utils::RoomyBuffer ibo;
        Utils::RoomyBuffer sliceNumberBuffer; ///< each corner's slice, numbered within its block
        ffglex::BufferObject opacityBuffer;   ///< the uniform blocks of opacities
    };

    std::vector<float> opacities; ///< per slice, as the opacity buffer holds them; whole blocks
    SliceRange unsentOpacities;   ///< those changed since they were last sent
    std::optional<GLObjects> gl;  ///< from InitGL to DeInitGL, so the destructor finds none
    ffglex::FFGLShader shader;    ///< draws the input through the slices' triangles
    std::int32_t contentScaleLocation = 0; ///< of "mUV"
    std::int32_t topRowFirstLocation = 0;
    UniformValues uniformsSet;
};
