#include "plugin/LumadrapePlugin.h"

#include "ffgl/Effect.h"
#include "ffgl/ScopedBindings.h"
#include "geometry/Utilities.h"
#include "setup/HostSetup.h"
#include "setup/SliceMatching.h"

#include "lumadrape/Version.h"

namespace
{
// The registration record, its version the project's.
ffglqs::PluginInfo registrationInfo()
{
    ffglqs::PluginInfo info{"QK27", "Lumadrape"};
    info.pluginMajorVersion = lumadrape::majorVersion;
    info.pluginMinorVersion = lumadrape::minorVersion;
    return info;
}

CFFGLPluginInfo registration = ffglqs::Effect::CreatePlugin<LumadrapePlugin>(registrationInfo());

const char* const _vertexShaderCode = "#version 410 core\n"
                                      "layout( location = 0 ) in vec2 vPosition;\n"
                                      "layout( location = 1 ) in vec2 vUV;\n"
                                      "\n"
                                      "out vec2 UV;\n"
                                      "\n"
                                      "void main()\n"
                                      "{\n"
                                      "    gl_Position.xy = vPosition;\n"
                                      "    gl_Position.z = 0.0;\n"
                                      "    gl_Position.w = 1.0;\n"
                                      "    \n"
                                      "    UV = vUV;\n"
                                      "}\n";

// Samples the input's content area and fades all four channels: premultiplied output.
const char* const _fragmentShaderCode = "#version 410 core\n"
                                        "in vec2 UV;\n"
                                        "out vec4 color;\n"
                                        "uniform sampler2D tex;\n"
                                        "uniform vec2 mUV;\n"
                                        "uniform float opacity;\n"
                                        "void main(){\n"
                                        "    color = texture( tex, UV * mUV ) * opacity;\n"
                                        "}\n";

/** Slices that follow each other in the index buffer, drawn at one opacity. */
struct IndexRun
{
    int offset = 0;
    unsigned count = 0;
    float opacity = 0.0f;

    /** Takes the range in when the run is empty or the range continues it at the same opacity. */
    bool extend(const DataTypes::IndexOffset& range, float value)
    {
        if (count == 0)
        {
            *this = {range.offset, range.count, value};
            return true;
        }
        if (value != opacity || range.offset != offset + static_cast<int>(count))
            return false;
        count += range.count;
        return true;
    }
};
} // namespace

LumadrapePlugin::LumadrapePlugin()
{
    SetMinInputs(1);
    SetMaxInputs(1);
    checkAssForSlices();

    // Hosts that show groups show each screen's faders under the screen's name.
    for (const auto& screen : faderScreens)
    {
        const auto group = screen.name.toStdString();
        for (const auto& slice : screen.slices)
            AddParam(
                ffglqs::Param::Create(slice.name.toStdString(), slice.getFaderDefault(), group));
    }
}

LumadrapePlugin::~LumadrapePlugin() = default;

void LumadrapePlugin::checkAssForSlices()
{
    const HostSetup setup;
    faderScreens.clear();
    for (const auto& screen : setup.getScreens())
        if (screen.hasFaderName())
            faderScreens.add(screen);
}

FFResult LumadrapePlugin::FollowPrototype(const CFFGLPlugin& prototype)
{
    const auto result = Plugin::FollowPrototype(prototype);
    if (result != FF_SUCCESS)
        return result;
    // The kit makes every object through the one factory, so the prototype is of this class.
    const auto& shown = static_cast<const LumadrapePlugin&>(prototype);
    faderScreens = SliceMatching::followShown(shown.faderScreens, faderScreens);
    return FF_SUCCESS;
}

FFResult LumadrapePlugin::InitGL(const FFGLViewportStruct* viewport)
{
    viewportSize = {static_cast<int>(viewport->width), static_cast<int>(viewport->height)};
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);

    const ffglex::ScopedVAOBinding vaoBinding(vao);
    setCoords();
    if (!shader.Compile(_vertexShaderCode, _fragmentShaderCode))
    {
        DeInitGL();
        return FF_FAIL;
    }
    opacityLocation = shader.FindUniform("opacity");
    contentScaleLocation = shader.FindUniform("mUV");
    // The input is always on texture unit 0, so the sampler is set once; frames set only what
    // changes.
    shader.Set("tex", 0);
    uniformsSet = {};
    currentViewport = *viewport;
    return FF_SUCCESS;
}

void LumadrapePlugin::setCoords()
{
    vertices.clear();
    indexOffsets.clear();
    std::vector<unsigned int> indices;

    for (const auto& screen : faderScreens)
    {
        for (const auto& slice : screen.slices)
        {
            const auto start = indices.size();
            auto positions = slice.getPoints();
            auto textureCoordinates = positions;
            Utils::transposePoints(positions, viewportSize, false);
            Utils::transposePoints(textureCoordinates, viewportSize, true);
            // Before this slice's vertices are stored, so its indices start after the earlier ones.
            Utils::triangulate(positions, indices, static_cast<int>(vertices.size()));
            indexOffsets.push_back(
                {static_cast<unsigned>(indices.size() - start), static_cast<int>(start)});

            for (int i = 0; i < positions.size(); ++i)
                vertices.insert(vertices.end(), {positions[i].x, positions[i].y,
                                                 textureCoordinates[i].x, textureCoordinates[i].y});
        }
    }
    Utils::setVbo(vbo, vertices, ibo, indices);
}

FFResult LumadrapePlugin::DeInitGL()
{
    glDeleteBuffers(1, &vbo);
    vbo = 0;
    glDeleteVertexArrays(1, &vao);
    vao = 0;
    glDeleteBuffers(1, &ibo);
    ibo = 0;
    opacityLocation = 0;
    contentScaleLocation = 0;
    shader.FreeGLResources();
    return FF_SUCCESS;
}

FFResult LumadrapePlugin::ProcessOpenGL(ProcessOpenGLStruct* frame)
{
    if (frame->numInputTextures == 0 || frame->inputTextures == nullptr ||
        frame->inputTextures[0] == nullptr)
        return FF_FAIL;
    const auto& input = *frame->inputTextures[0];

    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    FFUInt32 index = 0;
    while (index < GetNumParams() && !(GetParam(index)->GetValue() > 0.0f))
        ++index;
    if (index == GetNumParams())
        return FF_SUCCESS; // nothing to draw: the clear is the whole frame

    // The host hands over texture unit 0 as the active one, which is where the sampler reads.
    const ffglex::ScopedVAOBinding vaoBinding(vao);
    const ffglex::ScopedShaderBinding shaderBinding(shader.GetGLID());
    const ffglex::Scoped2DTextureBinding textureBinding(input.Handle);

    // The image fills only the lower-left content part of a texture that may be larger.
    setContentScale(static_cast<float>(input.Width) / static_cast<float>(input.HardwareWidth),
                    static_cast<float>(input.Height) / static_cast<float>(input.HardwareHeight));

    // Premultiplied "over": each slice lands on what the earlier slices drew. Slices next to each
    // other in the index buffer at the same opacity go in one draw, which blends its triangles
    // in the same order as separate draws would.
    const ffglex::ScopedBlending blending(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    IndexRun run;
    for (; index < GetNumParams(); ++index)
    {
        const float opacity = GetParam(index)->GetValue();
        if (!(opacity > 0.0f))
            continue;
        if (index >= indexOffsets.size())
            return FF_FAIL;

        const auto& range = indexOffsets[index];
        if (!run.extend(range, opacity))
        {
            drawIndices(run.offset, run.count, run.opacity);
            run = {range.offset, range.count, opacity};
        }
    }
    drawIndices(run.offset, run.count, run.opacity);
    return FF_SUCCESS;
}

void LumadrapePlugin::drawIndices(int offset, unsigned count, float opacity)
{
    if (count == 0)
        return;
    if (!(uniformsSet.opacity == opacity))
    {
        glUniform1f(opacityLocation, opacity);
        uniformsSet.opacity = opacity;
    }
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset) * sizeof(unsigned int)));
}

void LumadrapePlugin::setContentScale(float x, float y)
{
    if (uniformsSet.contentScale == juce::Point<float>{x, y})
        return;
    glUniform2f(contentScaleLocation, x, y);
    uniformsSet.contentScale = {x, y};
}
