#include "host/tool/FrameRender.h"

#include "host/tool/FramePicture.h"
#include "host/tool/HostParameters.h"
#include "host/tool/PluginSession.h"
#include "host/tool/PngFile.h"
#include "host/tool/SetupReport.h"
#include "host/tool/TestPattern.h"
#include "host/tool/TextTable.h"

#include "host/GLContext.h"
#include "host/GLImages.h"
#include "host/GLState.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace tool
{
namespace
{
std::string compositionText(Size composition)
{
    return "the setup gives a composition size of " + std::to_string(composition.width) + " x " +
           std::to_string(composition.height);
}

/** The composition size, which the plug-in draws at as a host has it draw; throws
    std::runtime_error for one without area. */
Size compositionToRender()
{
    const auto composition = readCompositionSize();
    if (composition.width < 1 || composition.height < 1)
        throw std::runtime_error(compositionText(composition) + ", which has no area to render");
    return composition;
}

/** The size of the picture to write: the one asked for, else the composition's, which must then
    be one the tool writes. Throws std::runtime_error with the way out otherwise. */
Size pictureSize(const Options& options, Size composition)
{
    if (options.size)
        return *options.size;
    if (!isPictureSize(composition))
        throw std::runtime_error(compositionText(composition) +
                                 ", larger than the pictures the tool writes, at most " +
                                 std::to_string(maxPictureSide) +
                                 " pixels on a side; give a smaller picture size with --size");
    return composition;
}

/** Throws std::runtime_error unless the current context can draw an output of the composition's
    size. */
void checkContextHolds(Size composition)
{
    const auto limits = host::OutputFramebuffer::limits();
    if (composition.width > limits.width || composition.height > limits.height)
        throw std::runtime_error(
            compositionText(composition) + ", larger than the " + std::to_string(limits.width) +
            " x " + std::to_string(limits.height) + " that the GL context renders at most");
}

/** The input as a host hands it over: the given picture, or the test pattern at the composition
    size. The picture itself is let go once the texture holds it. */
host::InputTexture inputTexture(std::optional<host::Pixels> picture, Size composition,
                                host::RowOrder rows)
{
    if (!picture)
        picture = makeTestPattern(composition.width, composition.height);
    return host::InputTexture(*picture, picture->width(), picture->height(), {}, rows);
}

/** The row order the frame is handed over in: the top image row first only when asked for and the
    plug-in supports it; a host flips the frames of a plug-in that does not, which comes to the
    same as handing them over bottom row first. */
host::RowOrder frameRowOrder(const Options& options, const PluginLibrary& plugin,
                             std::ostream& warnings)
{
    if (!options.topLeft)
        return host::RowOrder::bottomFirst;
    if (plugin.getCapability(FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION) == FF_SUPPORTED)
        return host::RowOrder::topFirst;
    warnings << "lumadrape-host: note: the plug-in does not support the top-left orientation; a "
                "host flips its frames, so this one goes bottom row first\n";
    return host::RowOrder::bottomFirst;
}

// What a host checks in its debug build after every call into a plug-in.
void warnAboutState(const std::string& call, std::ostream& warnings)
{
    if (const auto error = glGetError(); error != GL_NO_ERROR)
        warnings << "lumadrape-host: warning: the plug-in left GL error 0x" << std::hex << error
                 << std::dec << " after " << call << "\n";
    for (const auto& difference : host::GLState::capture().differencesFromDefault())
        warnings << "lumadrape-host: warning: after " << call << ", " << difference << "\n";
}

/** Readies a new instance as a host does before its first frame: the top-left orientation
    enabled when the rows go top first, and the faders set. */
void prepareInstance(const PluginLibrary& plugin, FFInstanceID instance, const Options& options,
                     std::vector<HostParameter>& parameters, host::RowOrder rows,
                     std::ostream& warnings)
{
    // Faders go by their display names too, which hosts ask an instance for.
    readFromInstance(plugin, instance, parameters);
    const auto changes = resolveFaders(options.faders, parameters);
    // Hosts use the orientation whatever the plug-in answers, so a refusal is only told.
    if (rows == host::RowOrder::topFirst &&
        plugin.enableCapability(instance, FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION) != FF_SUCCESS)
        warnings << "lumadrape-host: warning: the plug-in says it supports the top-left "
                    "orientation, but refuses to enable it\n";

    for (const auto& change : changes)
        if (plugin.setParameter(instance, change.index, change.value) != FF_SUCCESS)
            throw std::runtime_error("the plug-in refuses the value " + formatNumber(change.value) +
                                     " for parameter " + std::to_string(change.index));
}

/** Has the instance process the input into the output, with the output bound as a host binds
    it around the call, and tells the state it leaves. */
void processFrame(const PluginLibrary& plugin, FFInstanceID instance,
                  const host::InputTexture& input, const host::OutputFramebuffer& output,
                  std::ostream& warnings)
{
    auto record = input.record();
    FFGLTextureStruct* inputs[] = {&record};
    ProcessOpenGLStruct process{1, inputs, output.name()};
    FFResult result;
    {
        const host::OutputFramebuffer::DrawBinding binding(output);
        result = plugin.process(instance, process);
    }
    if (result != FF_SUCCESS)
        throw std::runtime_error("the plug-in fails to process the frame");
    warnAboutState("processing the frame", warnings);
}
} // namespace

host::Pixels renderFrame(const Options& options, std::ostream& warnings)
{
    const auto composition = compositionToRender();
    auto input =
        options.input ? std::optional(readPng(*options.input, maxPictureSide)) : std::nullopt;

    const PluginSession session(options.plugin);
    const auto& plugin = session.library();
    auto parameters = readParameters(plugin);
    const auto rows = frameRowOrder(options, plugin, warnings);

    host::Pixels frame;
    Size size;
    {
        const host::GLContext context;
        checkContextHolds(composition);
        size = pictureSize(options, composition);
        const host::OutputFramebuffer output(composition.width, composition.height);
        {
            const PluginInstance instance(plugin, output.viewport());
            warnAboutState("instantiating", warnings);
            prepareInstance(plugin, instance.get(), options, parameters, rows, warnings);
            const auto texture = inputTexture(std::move(input), composition, rows);
            processFrame(plugin, instance.get(), texture, output, warnings);
        }
        warnAboutState("removing the instance", warnings);
        frame = output.read(rows);
    }
    // The GL objects are gone by now, so that a large frame is scaled beside nothing else big.
    return pictureOfFrame(std::move(frame), size);
}
} // namespace tool
