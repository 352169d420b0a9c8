#include "host/tool/FrameRender.h"

#include "host/tool/HostParameters.h"
#include "host/tool/PluginSession.h"
#include "host/tool/PngFile.h"
#include "host/tool/SetupReport.h"
#include "host/tool/TestPattern.h"
#include "host/tool/TextTable.h"

#include "host/GLContext.h"
#include "host/GLImages.h"
#include "host/GLState.h"

#include <algorithm>
#include <stdexcept>

namespace tool
{
namespace
{
Size outputSize(const Options& options)
{
    if (options.size)
        return *options.size;

    const auto size = readCompositionSize();
    if (!isPictureSize(size))
        throw std::runtime_error("the setup gives a composition size of " +
                                 std::to_string(size.width) + " x " + std::to_string(size.height) +
                                 ", which cannot be rendered; " +
                                 "give the output size with --size");
    return size;
}

// The plug-in's frame holds premultiplied colour; a PNG holds straight colour.
host::Pixels unpremultiplied(const host::Pixels& frame)
{
    host::Pixels picture(frame.width(), frame.height());
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
        {
            auto pixel = frame.at(x, y);
            const int alpha = pixel[3];
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = static_cast<std::uint8_t>(
                    alpha == 0 ? 0 : std::min(255, (pixel[channel] * 255 + alpha / 2) / alpha));
            picture.set(x, y, pixel);
        }
    return picture;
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
} // namespace

host::Pixels renderFrame(const Options& options, std::ostream& warnings)
{
    const auto size = outputSize(options);
    const auto input = options.input ? readPng(*options.input, maxPictureSide)
                                     : makeTestPattern(size.width, size.height);

    const PluginSession session(options.plugin);
    const auto& plugin = session.library();
    auto parameters = readParameters(plugin);
    const auto rows = frameRowOrder(options, plugin, warnings);

    const host::GLContext context;
    const host::OutputFramebuffer output(size.width, size.height);
    const host::InputTexture texture(input, input.width(), input.height(), {}, rows);
    host::Pixels frame;
    {
        const PluginInstance instance(plugin, output.viewport());
        warnAboutState("instantiating", warnings);
        // Faders go by their display names too, which hosts ask an instance for.
        readFromInstance(plugin, instance.get(), parameters);
        const auto changes = resolveFaders(options.faders, parameters);
        // Hosts use the orientation whatever the plug-in answers, so a refusal is only told.
        if (rows == host::RowOrder::topFirst &&
            plugin.enableCapability(instance.get(), FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION) !=
                FF_SUCCESS)
            warnings << "lumadrape-host: warning: the plug-in says it supports the top-left "
                        "orientation, but refuses to enable it\n";

        for (const auto& change : changes)
            if (plugin.setParameter(instance.get(), change.index, change.value) != FF_SUCCESS)
                throw std::runtime_error("the plug-in refuses the value " +
                                         formatNumber(change.value) + " for parameter " +
                                         std::to_string(change.index));

        auto record = texture.record();
        FFGLTextureStruct* inputs[] = {&record};
        ProcessOpenGLStruct process{1, inputs, output.name()};
        FFResult result;
        {
            const host::OutputFramebuffer::DrawBinding binding(output);
            result = plugin.process(instance.get(), process);
        }
        if (result != FF_SUCCESS)
            throw std::runtime_error("the plug-in fails to process the frame");
        warnAboutState("processing the frame", warnings);
        frame = output.read(rows);
    }
    warnAboutState("removing the instance", warnings);
    return unpremultiplied(frame);
}
} // namespace tool
