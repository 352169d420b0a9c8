#include "plugin/LumadrapePlugin.h"

#include "ffgl/Effect.h"
#include "ffgl/ScopedBindings.h"
#include "geometry/Utilities.h"
#include "setup/HostSetup.h"

namespace
{
CFFGLPluginInfo registration = ffglqs::Effect::CreatePlugin<LumadrapePlugin>({"QK27", "Lumadrape"});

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

} // namespace

LumadrapePlugin::LumadrapePlugin()
{
    SetMinInputs(1);
    SetMaxInputs(1);
    checkAssForSlices();

    for (const auto& screen : faderScreens)
        for (const auto& slice : screen.slices)
            AddParam(ffglqs::Param::Create(slice.name.toRawUTF8(), slice.enabled ? 1.0f : 0.0f));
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

    const ffglex::ScopedVAOBinding vaoBinding(vao);
    const ffglex::ScopedShaderBinding shaderBinding(shader.GetGLID());
    const ffglex::ScopedSamplerActivation samplerActivation(0);
    const ffglex::Scoped2DTextureBinding textureBinding(input.Handle);

    shader.Set("tex", 0);
    // The image fills only the lower-left content part of a texture that may be larger.
    shader.Set("mUV", static_cast<float>(input.Width) / static_cast<float>(input.HardwareWidth),
               static_cast<float>(input.Height) / static_cast<float>(input.HardwareHeight));

    // Premultiplied "over": each slice lands on what the earlier slices drew.
    const ffglex::ScopedBlending blending(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (FFUInt32 index = 0; index < GetNumParams(); ++index)
    {
        const float opacity = GetParam(index)->GetValue();
        if (!(opacity > 0.0f))
            continue;
        if (index >= indexOffsets.size())
            return FF_FAIL;

        const auto& range = indexOffsets[index];
        glUniform1f(opacityLocation, opacity);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(range.offset) *
                                                     sizeof(unsigned int)));
    }
    return FF_SUCCESS;
}
