#include "plugin/LumadrapePlugin.h"

#include "ffgl/HostLog.h"
#include "ffgl/ScopedBindings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace
{
// The vertex attributes: each corner's position, and its slice's number.
constexpr GLuint positionLocation = 0;
constexpr GLuint sliceNumberLocation = 2;

// std140 gives every element of an array a vec4's room, so the shader takes a block's opacities
// four to a vec4.
static_assert(LumadrapePlugin::slicesPerBlock % 4 == 0, "a block fills whole vec4s");
constexpr std::size_t opacityVectors = LumadrapePlugin::slicesPerBlock / 4;

// Places each corner, given in composition pixels, in the viewport: "pixelScale" is the size of a
// pixel there, 1 / width and 1 / height. Finds each corner's opacity by its slice's number within
// the bound block of opacities, four to a vec4 as std140 lays out arrays. A slice at 0 is moved
// outside the clip volume whole, so that nothing of it is rasterised. With the host's top-left
// orientation the rows of input and output run from the image's top: the position and the
// texture row are mirrored, the picture is not. The numbers it shares with this file are defined
// before it (vertexShaderCode).
const char* const _vertexShaderBody =
    "layout( location = POSITION_LOCATION ) in vec2 vPosition;\n"
    "layout( location = SLICE_NUMBER_LOCATION ) in uint vSlice;\n"
    "\n"
    "layout( std140 ) uniform Opacities\n"
    "{\n"
    "    vec4 opacities[OPACITY_VECTORS];\n"
    "};\n"
    "uniform bool topRowFirst;\n"
    "uniform vec2 pixelScale;\n"
    "\n"
    "out vec2 UV;\n"
    "flat out float opacity;\n"
    "\n"
    "void main()\n"
    "{\n"
    "    opacity = opacities[vSlice >> 2u][vSlice & 3u];\n"
    "    vec2 unit = vPosition * pixelScale;\n"
    "    vec2 clip = ( unit - 0.5 ) * vec2( 2.0, -2.0 );\n"
    "    float rows = topRowFirst ? -1.0 : 1.0;\n"
    "    gl_Position = opacity > 0.0\n"
    "        ? vec4( clip.x, clip.y * rows, 0.0, 1.0 )\n"
    "        : vec4( 2.0, 2.0, 0.0, 1.0 );\n"
    "    UV = vec2( unit.x, topRowFirst ? unit.y : 1.0 - unit.y );\n"
    "}\n";

/** The vertex shader: its body after the version and the definitions of the numbers it shares
    with this file. */
std::string vertexShaderCode()
{
    const auto define = [](const char* name, std::size_t value)
    {
        return std::string("#define ") + name + " " + std::to_string(value) + "\n";
    };
    return "#version 410 core\n" + define("POSITION_LOCATION", positionLocation) +
           define("SLICE_NUMBER_LOCATION", sliceNumberLocation) +
           define("OPACITY_VECTORS", opacityVectors) + _vertexShaderBody;
}

// Samples the input's content area and fades all four channels: premultiplied output.
const char* const _fragmentShaderCode = "#version 410 core\n"
                                        "in vec2 UV;\n"
                                        "flat in float opacity;\n"
                                        "out vec4 color;\n"
                                        "uniform sampler2D tex;\n"
                                        "uniform vec2 mUV;\n"
                                        "void main(){\n"
                                        "    color = texture( tex, UV * mUV ) * opacity;\n"
                                        "}\n";

// Where the opacities of the drawn block are bound for the shader's uniform block.
constexpr GLuint opacityBindingPoint = 0;
constexpr GLsizeiptr opacityBlockBytes =
    static_cast<GLsizeiptr>(LumadrapePlugin::slicesPerBlock * sizeof(float));
} // namespace

LumadrapePlugin::LumadrapePlugin(std::chrono::nanoseconds setupCheckInterval)
    : liveSetup(LiveSetup::get(setupCheckInterval))
{
    SetMinInputs(1);
    SetMaxInputs(1);
    SetTopLeftTextureOrientationSupported(true);
    checkAssForSlices();

    // Hosts that show groups show each screen's faders under the screen's name, and the spares
    // under a heading of their own after them.
    for (auto& parameter : ParameterTable::registrationOf(shownReading->screens))
    {
        auto param =
            (parameter.kind == ParameterTable::Kind::slicesFrom
                 ? ffglqs::Param::CreateOption(
                       std::move(parameter.name), shownReading->slicesFromElements,
                       parameter.defaultValue, {0.0f, static_cast<float>(slicesFrom::largest)},
                       std::move(parameter.group))
                 : ffglqs::Param::Create(std::move(parameter.name), parameter.defaultValue,
                                         std::move(parameter.group)))
                .RegisteredAs(std::move(parameter.hostName));
        AddParam(parameter.visible ? std::move(param) : std::move(param).Hidden());
    }
}

LumadrapePlugin::~LumadrapePlugin() = default;

void LumadrapePlugin::checkAssForSlices()
{
    reading = liveSetup->readingForNewObject();
    shownReading = liveSetup->registered();
    tell(*reading);
}

void LumadrapePlugin::tell(const FaderReading& taken)
{
    if (taken.claimNews())
        writeToHostLog(taken.news);
}

void LumadrapePlugin::tellBudget(const FaderReading& taken)
{
    if (taken.claimBudgetNews())
        writeToHostLog(taken.triangles().budgetNews);
}

void LumadrapePlugin::writeToHostLog(const LogLines& news)
{
    for (const auto& line : news.lines())
        ffgl::writeToHostLog(line);
}

FFResult LumadrapePlugin::FollowPrototype(const CFFGLPlugin& prototype)
{
    const auto result = Plugin::FollowPrototype(prototype);
    if (result != FF_SUCCESS)
        return result;
    // Its host asks for every parameter from the start: only display names raise events, those
    // that the name field does not show, and elements that are not those it read.
    followReading(*shownReading, false);
    takeSource();
    showView(false);
    return FF_SUCCESS;
}

void LumadrapePlugin::followReading(const FaderReading& earlier, bool tellHost)
{
    const auto& table = reading->parameters;
    SetParamElements(static_cast<FFUInt32>(table.slicesFromIndex()), reading->slicesFromElements);
    if (&earlier == reading.get())
        return;
    if (reading->parametersFollow == earlier.serial)
    {
        for (const auto& changed : table.changes)
            showChanges(changed.index, changed.changes, tellHost);
        return;
    }
    const auto& before = earlier.parameters.parameters;
    for (FFUInt32 index = 0; index < table.parameters.size() && index < before.size(); ++index)
        if (const auto changes =
                ParameterTable::changesBetween(before[index], table.parameters[index]))
            showChanges(index, changes, tellHost);
}

void LumadrapePlugin::showChanges(FFUInt32 index, unsigned changes, bool tellHost)
{
    const auto& table = reading->parameters;
    const auto& parameter = table.parameters[index];
    // Whether the instance shows it follows from whether the table does and from its input.
    if ((changes & (ParameterTable::visibilityChanged | ParameterTable::inputChanged)) != 0)
        SetParamVisible(index, table.isShownOn(index, source), tellHost);
    if ((changes & ParameterTable::displayNameChanged) != 0)
        SetParamDisplayName(index, parameter.displayName);
    if ((changes & ParameterTable::spareTaken) != 0)
        SetParamValue(index, parameter.sliceDefault, tellHost);
}

bool LumadrapePlugin::takeSource()
{
    const auto* option = GetParam(static_cast<FFUInt32>(reading->parameters.slicesFromIndex()));
    const float value = option != nullptr ? option->GetValue() : 0.0f;
    // Compared bit for bit, so that a NaN the host set is taken once.
    if (sourceTaken && std::memcmp(&value, &sourceValue, sizeof value) == 0)
        return false;
    sourceTaken = true;
    sourceValue = value;
    source = slicesFrom::sourceNamed(value);
    return true;
}

void LumadrapePlugin::showView(bool tellHost)
{
    const auto& table = reading->parameters;
    const auto count = std::min<std::size_t>(table.parameters.size(), GetNumParams());
    for (std::size_t index = 0; index < count; ++index)
        SetParamVisible(static_cast<FFUInt32>(index), table.isShownOn(index, source), tellHost);
}

FFResult LumadrapePlugin::InitGL(const FFGLViewportStruct* viewport)
{
    follower.emplace(liveSetup);
    viewportSize = {static_cast<int>(viewport->width), static_cast<int>(viewport->height)};
    gl.emplace();

    const ffglex::ScopedVAOBinding vaoBinding(gl->vao.get());
    setCoords();
    if (!reading->triangles().leftEmpty.empty())
        tellBudget(*reading);
    makeOpacities();
    if (!shader.Compile(vertexShaderCode().c_str(), _fragmentShaderCode))
    {
        DeInitGL();
        return FF_FAIL;
    }
    contentScaleLocation = shader.FindUniform("mUV");
    topRowFirstLocation = shader.FindUniform("topRowFirst");
    // The input is always on texture unit 0 and the opacities at one binding point, so these are
    // set once; frames set only what changes.
    shader.Set("tex", 0);
    shader.BindUniformBlock("Opacities", opacityBindingPoint);
    // A viewport without area places every corner at its top-left corner, and so draws nothing.
    const bool hasArea = viewportSize.x > 0 && viewportSize.y > 0;
    shader.Set("pixelScale", hasArea ? 1.0f / static_cast<float>(viewportSize.x) : 0.0f,
               hasArea ? 1.0f / static_cast<float>(viewportSize.y) : 0.0f);
    uniformsSet = {};
    currentViewport = *viewport;
    return FF_SUCCESS;
}

void LumadrapePlugin::setCoords()
{
    const auto& triangles = reading->triangles();
    Utils::setFloatPairAttribute(positionLocation, gl->vbo, triangles.positions);
    Utils::setIntegerAttribute(sliceNumberLocation, gl->sliceNumberBuffer, triangles.sliceNumbers);
    Utils::setIndices(gl->ibo, triangles.indices);
}

void LumadrapePlugin::makeOpacities()
{
    // Whole blocks, so that every block a frame binds lies inside the buffer. Storage is made
    // only for another number of blocks; what it holds is sent with the next draw.
    const auto slices = reading->sliceIds.size();
    const auto size = (slices + slicesPerBlock - 1) / slicesPerBlock * slicesPerBlock;
    if (size != opacities.size() && size != 0)
    {
        const ffglex::ScopedBufferBinding binding(GL_UNIFORM_BUFFER, gl->opacityBuffer.get());
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(size * sizeof(float)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    opacities.assign(size, 0.0f);
    unsentOpacities = {0, slices};
}

FFResult LumadrapePlugin::DeInitGL()
{
    gl.reset();
    opacities.clear();
    contentScaleLocation = 0;
    topRowFirstLocation = 0;
    shader.FreeGLResources();
    follower.reset();
    return FF_SUCCESS;
}

FFResult LumadrapePlugin::ProcessOpenGL(ProcessOpenGLStruct* frame)
{
    if (frame->numInputTextures == 0 || frame->inputTextures == nullptr ||
        frame->inputTextures[0] == nullptr)
        return FF_FAIL;
    const auto& input = *frame->inputTextures[0];

    liveSetup->checkForChanges();
    auto newer = liveSetup->readingToTake(*reading);
    const bool takesReading = newer != nullptr;
    if (takesReading)
    {
        const auto previous = std::exchange(reading, std::move(newer));
        followReading(*previous, true);
        tell(*reading);
        if (reading->triangles().leftEmpty != previous->triangles().leftEmpty)
            tellBudget(*reading);
        // The opacities are by slice number: in another layout they start again at 0.
        if (reading->sameLayoutAs != previous->serial)
            makeOpacities();
    }

    static constexpr GLfloat transparentBlack[] = {0.0f, 0.0f, 0.0f, 0.0f};
    glClearBufferfv(GL_COLOR, 0, transparentBlack);

    // Another place chosen shows other parameters; another reading showed its changes.
    if (takeSource())
        showView(true);

    // The faders are read before a new reading's lists go up, which leave little else in the cache.
    SliceRange visible;
    takeOpacities(visible);
    if (takesReading)
    {
        const ffglex::ScopedVAOBinding vaoBinding(gl->vao.get());
        setCoords();
    }
    if (visible.isEmpty())
        return FF_SUCCESS; // nothing to draw: the clear is the whole frame

    // The host hands over texture unit 0 as the active one, which is where the sampler reads.
    const ffglex::ScopedVAOBinding vaoBinding(gl->vao.get());
    const ffglex::ScopedShaderBinding shaderBinding(shader.GetGLID());
    const ffglex::Scoped2DTextureBinding textureBinding(input.Handle);

    // The image fills only the content part of a texture that may be larger.
    setContentScale(static_cast<float>(input.Width) / static_cast<float>(input.HardwareWidth),
                    static_cast<float>(input.Height) / static_cast<float>(input.HardwareHeight));
    setTopRowFirst(UsesTopLeftTextureOrientation());

    // Premultiplied "over": each slice lands on what the earlier slices drew. One draw blends its
    // triangles in the order of the index buffer, the slices' order.
    const ffglex::ScopedBlending blending(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (auto block = visible.first / slicesPerBlock; block * slicesPerBlock < visible.end; ++block)
        drawBlock(block, visible);
    return FF_SUCCESS;
}

void LumadrapePlugin::SliceRange::add(std::size_t slice)
{
    first = std::min(first, slice);
    end = std::max(end, slice + 1);
}

void LumadrapePlugin::takeOpacities(SliceRange& visible)
{
    const auto& table = reading->parameters;
    const auto faders = std::min<std::size_t>(table.parameters.size(), GetNumParams());
    for (std::size_t index = 0; index < faders; ++index)
    {
        const int number = table.sliceOf[index];
        if (number < 0)
            continue; // hidden: it has no slice now
        // 0, negative values and NaN draw nothing; every other value is used as it is. A slice
        // that takes its picture from elsewhere is another instance's to draw.
        const float value = GetParam(static_cast<FFUInt32>(index))->GetValue();
        const float opacity = value > 0.0f && table.isShownOn(index, source) ? value : 0.0f;
        const auto slice = static_cast<std::size_t>(number);
        if (opacity != opacities[slice])
        {
            opacities[slice] = opacity;
            unsentOpacities.add(slice);
        }
        if (opacity > 0.0f)
            visible.add(slice);
    }
}

void LumadrapePlugin::drawBlock(std::size_t block, const SliceRange& visible)
{
    const auto blockStart = block * slicesPerBlock;
    const ffglex::ScopedUniformBufferRange opacityBinding(
        opacityBindingPoint, gl->opacityBuffer.get(),
        static_cast<GLintptr>(blockStart * sizeof(float)), opacityBlockBytes);
    // Binding a range binds the whole buffer for uploads too, so every block's changes go at once.
    if (!unsentOpacities.isEmpty())
    {
        glBufferSubData(
            GL_UNIFORM_BUFFER, static_cast<GLintptr>(unsentOpacities.first * sizeof(float)),
            static_cast<GLsizeiptr>((unsentOpacities.end - unsentOpacities.first) * sizeof(float)),
            &opacities[unsentOpacities.first]);
        unsentOpacities = {};
    }

    const auto& indexOffsets = reading->triangles().indexOffsets;
    const auto& first = indexOffsets[std::max(visible.first, blockStart)];
    const auto& last = indexOffsets[std::min(visible.end, blockStart + slicesPerBlock) - 1];
    const auto count =
        static_cast<GLsizei>(last.offset + static_cast<int>(last.count) - first.offset);
    if (count == 0)
        return;
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first.offset) *
                                                 sizeof(unsigned int)));
}

void LumadrapePlugin::setContentScale(float x, float y)
{
    if (uniformsSet.contentScale == juce::Point<float>{x, y})
        return;
    glUniform2f(contentScaleLocation, x, y);
    uniformsSet.contentScale = {x, y};
}

void LumadrapePlugin::setTopRowFirst(bool topRowFirst)
{
    if (uniformsSet.topRowFirst == static_cast<int>(topRowFirst))
        return;
    glUniform1i(topRowFirstLocation, topRowFirst ? 1 : 0);
    uniformsSet.topRowFirst = topRowFirst ? 1 : 0;
}
