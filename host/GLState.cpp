/*
 * Reads the GL state of the current context into a plain snapshot and describes in sentences where
 * it departs from the defaults. The capture goes through small query helpers and two loops, over
 * texture units and uniform block points, that keep only non-zero bindings; the comparison then
 * works on the snapshot alone and makes no GL calls. A separate snapshot probes a range of numbers
 * for existing buffers, vertex arrays, programs and shaders, so that two such lists can be
 * compared or printed. Both captures need a GL context current on the calling thread.
 */
#include "host/GLState.h"

#include <cstdio>
#include <utility>

namespace host
{
namespace
{
// GL uses one enum to bind to a target and another to ask what is bound there, so the two are kept
// side by side.
struct TextureTarget
{
    GLenum target;
    GLenum bindingQuery;
};

// A unit holds one binding for each target, so a single unit can yield up to eleven entries. A
// target added here also needs a line in enumNames, or the sentences show it as a hex number.
const TextureTarget textureTargets[] = {
    {GL_TEXTURE_1D, GL_TEXTURE_BINDING_1D},
    {GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D},
    {GL_TEXTURE_3D, GL_TEXTURE_BINDING_3D},
    {GL_TEXTURE_1D_ARRAY, GL_TEXTURE_BINDING_1D_ARRAY},
    {GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BINDING_2D_ARRAY},
    {GL_TEXTURE_RECTANGLE, GL_TEXTURE_BINDING_RECTANGLE},
    {GL_TEXTURE_CUBE_MAP, GL_TEXTURE_BINDING_CUBE_MAP},
    {GL_TEXTURE_CUBE_MAP_ARRAY, GL_TEXTURE_BINDING_CUBE_MAP_ARRAY},
    {GL_TEXTURE_BUFFER, GL_TEXTURE_BINDING_BUFFER},
    {GL_TEXTURE_2D_MULTISAMPLE, GL_TEXTURE_BINDING_2D_MULTISAMPLE},
    {GL_TEXTURE_2D_MULTISAMPLE_ARRAY, GL_TEXTURE_BINDING_2D_MULTISAMPLE_ARRAY},
};

struct EnumName
{
    GLenum value;
    const char* name;
};

// Searched from the top, and the first match wins. GL reuses small numbers, so a 0 from whatever
// query is printed as GL_ZERO, even where GL calls it GL_NONE.
const EnumName enumNames[] = {
    {GL_ZERO, "GL_ZERO"},
    {GL_ONE, "GL_ONE"},
    {GL_SRC_COLOR, "GL_SRC_COLOR"},
    {GL_ONE_MINUS_SRC_COLOR, "GL_ONE_MINUS_SRC_COLOR"},
    {GL_SRC_ALPHA, "GL_SRC_ALPHA"},
    {GL_ONE_MINUS_SRC_ALPHA, "GL_ONE_MINUS_SRC_ALPHA"},
    {GL_DST_ALPHA, "GL_DST_ALPHA"},
    {GL_ONE_MINUS_DST_ALPHA, "GL_ONE_MINUS_DST_ALPHA"},
    {GL_DST_COLOR, "GL_DST_COLOR"},
    {GL_ONE_MINUS_DST_COLOR, "GL_ONE_MINUS_DST_COLOR"},
    {GL_SRC_ALPHA_SATURATE, "GL_SRC_ALPHA_SATURATE"},
    {GL_CONSTANT_COLOR, "GL_CONSTANT_COLOR"},
    {GL_ONE_MINUS_CONSTANT_COLOR, "GL_ONE_MINUS_CONSTANT_COLOR"},
    {GL_CONSTANT_ALPHA, "GL_CONSTANT_ALPHA"},
    {GL_ONE_MINUS_CONSTANT_ALPHA, "GL_ONE_MINUS_CONSTANT_ALPHA"},
    {GL_FUNC_ADD, "GL_FUNC_ADD"},
    {GL_FUNC_SUBTRACT, "GL_FUNC_SUBTRACT"},
    {GL_FUNC_REVERSE_SUBTRACT, "GL_FUNC_REVERSE_SUBTRACT"},
    {GL_MIN, "GL_MIN"},
    {GL_MAX, "GL_MAX"},
    {GL_POINT, "GL_POINT"},
    {GL_LINE, "GL_LINE"},
    {GL_FILL, "GL_FILL"},
    {GL_CW, "GL_CW"},
    {GL_CCW, "GL_CCW"},
    {GL_NEVER, "GL_NEVER"},
    {GL_LESS, "GL_LESS"},
    {GL_EQUAL, "GL_EQUAL"},
    {GL_LEQUAL, "GL_LEQUAL"},
    {GL_GREATER, "GL_GREATER"},
    {GL_NOTEQUAL, "GL_NOTEQUAL"},
    {GL_GEQUAL, "GL_GEQUAL"},
    {GL_ALWAYS, "GL_ALWAYS"},
    {GL_TEXTURE_1D, "GL_TEXTURE_1D"},
    {GL_TEXTURE_2D, "GL_TEXTURE_2D"},
    {GL_TEXTURE_3D, "GL_TEXTURE_3D"},
    {GL_TEXTURE_1D_ARRAY, "GL_TEXTURE_1D_ARRAY"},
    {GL_TEXTURE_2D_ARRAY, "GL_TEXTURE_2D_ARRAY"},
    {GL_TEXTURE_RECTANGLE, "GL_TEXTURE_RECTANGLE"},
    {GL_TEXTURE_CUBE_MAP, "GL_TEXTURE_CUBE_MAP"},
    {GL_TEXTURE_CUBE_MAP_ARRAY, "GL_TEXTURE_CUBE_MAP_ARRAY"},
    {GL_TEXTURE_BUFFER, "GL_TEXTURE_BUFFER"},
    {GL_TEXTURE_2D_MULTISAMPLE, "GL_TEXTURE_2D_MULTISAMPLE"},
    {GL_TEXTURE_2D_MULTISAMPLE_ARRAY, "GL_TEXTURE_2D_MULTISAMPLE_ARRAY"},
};

// Falls back to the number in hex for a value the table does not hold: GL_SRC1_COLOR, for
// instance, comes out as 0x88F9.
std::string nameOf(GLenum value)
{
    for (const auto& entry : enumNames)
        if (entry.value == value)
            return entry.name;

    // The longest result is 0x, eight digits and the closing zero, 11 bytes in all, so the text is
    // not cut.
    char hex[16];
    std::snprintf(hex, sizeof(hex), "0x%04X", value);
    return hex;
}

// The unit enums are consecutive, so the difference is the unit's number: 0x84C3 less GL_TEXTURE0,
// which is 0x84C0, gives GL_TEXTURE3. This also works for units too high to have a named constant.
std::string unitName(GLenum activeTexture)
{
    return "GL_TEXTURE" + std::to_string(activeTexture - GL_TEXTURE0);
}

// For queries that answer with one value only, since GL writes as many as the query has. A query
// that GL rejects writes nothing, so the caller then gets the 0 set here.
GLint integer(GLenum query)
{
    GLint value = 0;
    glGetIntegerv(query, &value);
    return value;
}

// GL returns object names through signed integers; the cast gives back the unsigned type that
// names have everywhere else.
GLuint name(GLenum query)
{
    return static_cast<GLuint>(integer(query));
}

GLenum enumeration(GLenum query)
{
    return static_cast<GLenum>(integer(query));
}

/** Makes each unit active in turn to read its bindings; the unit active before afterwards. */
class ActiveUnitRestorer
{
public:
    ActiveUnitRestorer() : previous(enumeration(GL_ACTIVE_TEXTURE)) {}
    // Being in the destructor, this also runs when a vector that is growing throws halfway through
    // the units.
    ~ActiveUnitRestorer() { glActiveTexture(previous); }
    // A copy would set the active unit a second time, at the end of its own life.
    ActiveUnitRestorer(const ActiveUnitRestorer&) = delete;
    ActiveUnitRestorer& operator=(const ActiveUnitRestorer&) = delete;

private:
    GLenum previous;
};

// The binding queries answer for the active unit only, so each unit has to be made active before
// it is asked. The result is ordered by unit, then by the table's order: texture 7 bound as
// GL_TEXTURE_2D on unit 3 becomes {3, GL_TEXTURE_2D, 7}.
std::vector<GLState::TextureBinding> readTextureBindings()
{
    std::vector<GLState::TextureBinding> bindings;
    // Must be made before the loop, while the caller's unit is still the active one.
    const ActiveUnitRestorer restorer;
    // The combined limit counts the units of all shader stages together, which is the range
    // glActiveTexture accepts; the limit for fragment shaders alone would miss the units above it.
    const auto units = static_cast<GLuint>(integer(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS));

    for (GLuint unit = 0; unit < units; ++unit)
    {
        glActiveTexture(GL_TEXTURE0 + unit);
        for (const auto& target : textureTargets)
            if (const auto texture = name(target.bindingQuery); texture != 0)
                bindings.push_back({unit, target.target, texture});
    }
    return bindings;
}

// The indexed points are separate from the general GL_UNIFORM_BUFFER binding, which capture()
// reads by itself. glBindBufferBase sets both, so one such call left in place shows up as two
// differences.
std::vector<GLState::UniformBlockBinding> readUniformBlockBindings()
{
    std::vector<GLState::UniformBlockBinding> bindings;
    const auto points = static_cast<GLuint>(integer(GL_MAX_UNIFORM_BUFFER_BINDINGS));
    for (GLuint index = 0; index < points; ++index)
    {
        GLint buffer = 0;
        glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, index, &buffer);
        if (buffer != 0)
            bindings.push_back({index, static_cast<GLuint>(buffer)});
    }
    return bindings;
}

// Names 1 and 3 of kind "buffers" give "buffers {1, 3}", and an empty list gives "buffers {}".
void listNames(std::ostream& stream, const char* kind, const std::vector<GLuint>& names)
{
    stream << kind << " {";
    for (size_t i = 0; i < names.size(); ++i)
        stream << (i == 0 ? "" : ", ") << names[i];
    stream << "}";
}
} // namespace

GLState GLState::capture()
{
    GLState state;
    state.program = name(GL_CURRENT_PROGRAM);
    state.activeTexture = enumeration(GL_ACTIVE_TEXTURE);
    // Switches the active unit while it reads but has put it back on return, so the queries around
    // it may stand in either order.
    state.boundTextures = readTextureBindings();

    state.vertexArray = name(GL_VERTEX_ARRAY_BINDING);
    state.arrayBuffer = name(GL_ARRAY_BUFFER_BINDING);
    state.elementArrayBuffer = name(GL_ELEMENT_ARRAY_BUFFER_BINDING);
    state.uniformBuffer = name(GL_UNIFORM_BUFFER_BINDING);
    state.uniformBlockBuffers = readUniformBlockBindings();
    state.pixelPackBuffer = name(GL_PIXEL_PACK_BUFFER_BINDING);
    state.pixelUnpackBuffer = name(GL_PIXEL_UNPACK_BUFFER_BINDING);
    state.drawIndirectBuffer = name(GL_DRAW_INDIRECT_BUFFER_BINDING);
    state.transformFeedbackBuffer = name(GL_TRANSFORM_FEEDBACK_BUFFER_BINDING);

    // Core contexts keep one mode for both faces; some drivers still answer with two values.
    GLint polygonModes[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, polygonModes);
    // Where the driver gives two values, the first is the front face's, and only that one is
    // compared later. The array has two elements because such a driver would otherwise write past
    // a single integer.
    state.polygonMode = static_cast<GLenum>(polygonModes[0]);
    state.cullFace = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    state.frontFace = enumeration(GL_FRONT_FACE);

    // Blending and colour masks can be set for each draw buffer; these plain queries, and the one
    // for the colour mask below, answer for draw buffer 0.
    state.blend = glIsEnabled(GL_BLEND) == GL_TRUE;
    state.blendEquationRgb = enumeration(GL_BLEND_EQUATION_RGB);
    state.blendEquationAlpha = enumeration(GL_BLEND_EQUATION_ALPHA);
    state.blendSourceRgb = enumeration(GL_BLEND_SRC_RGB);
    state.blendDestinationRgb = enumeration(GL_BLEND_DST_RGB);
    state.blendSourceAlpha = enumeration(GL_BLEND_SRC_ALPHA);
    state.blendDestinationAlpha = enumeration(GL_BLEND_DST_ALPHA);

    state.depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    state.depthFunction = enumeration(GL_DEPTH_FUNC);
    // A GLboolean is one byte, so it is read through glGetBooleanv and not through the integer
    // helper. It starts out as the default, on.
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    state.depthWrites = depthMask == GL_TRUE;
    // GL fills in four values, in the order red, green, blue, alpha.
    GLboolean colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    for (size_t i = 0; i < 4; ++i)
        state.colourWrites[i] = colourMask[i] == GL_TRUE;

    return state;
}

// The sentences come in the fixed order of the checks below, from the program to the colour
// writes, so equal states give equal lists.
std::vector<std::string> GLState::differencesFromDefault() const
{
    // The member initialisers of GLState serve as the default values, so changing one of them
    // changes what is reported here.
    const GLState standard;
    std::vector<std::string> differences;
    // The sentence is put together before this is called, so each check builds its text even when
    // nothing differs.
    const auto note = [&](bool differs, std::string sentence)
    {
        if (differs)
            differences.push_back(std::move(sentence));
    };
    // For bindings whose default is 0: buffer 5 left on the array target gives "buffer 5 is bound
    // to GL_ARRAY_BUFFER, not 0".
    const auto bound = [&](GLuint buffer, const char* target)
    {
        note(buffer != 0,
             "buffer " + std::to_string(buffer) + " is bound to " + target + ", not 0");
    };
    // A depth function left at GL_LEQUAL gives "depth function is GL_LEQUAL, not GL_LESS".
    const auto enumDiffers = [&](GLenum value, GLenum wanted, const char* what)
    {
        note(value != wanted,
             std::string(what) + " is " + nameOf(value) + ", not " + nameOf(wanted));
    };
    // Source and destination are set together in GL, so they share one sentence even if both
    // differ. Ordinary alpha blending reads "GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, not GL_ONE,
    // GL_ZERO".
    const auto blendFunction = [&](GLenum source, GLenum destination, GLenum wantedSource,
                                   GLenum wantedDestination, const char* channels)
    {
        note(source != wantedSource || destination != wantedDestination,
             std::string("blend function for ") + channels + " is " + nameOf(source) + ", " +
                 nameOf(destination) + ", not " + nameOf(wantedSource) + ", " +
                 nameOf(wantedDestination));
    };

    note(program != 0, "program " + std::to_string(program) + " is in use, not 0");
    note(activeTexture != GL_TEXTURE0,
         "texture unit " + unitName(activeTexture) + " is active, not GL_TEXTURE0");
    // The capture leaves out bindings of 0, so each entry in the list is a difference in itself
    // and needs no test.
    for (const auto& binding : boundTextures)
        note(true, "texture " + std::to_string(binding.texture) + " is bound to " +
                       nameOf(binding.target) + " on unit " + std::to_string(binding.unit));

    note(vertexArray != 0, "vertex array " + std::to_string(vertexArray) + " is bound, not 0");
    bound(arrayBuffer, "GL_ARRAY_BUFFER");
    if (vertexArray == 0)
        bound(elementArrayBuffer, "GL_ELEMENT_ARRAY_BUFFER");
    bound(uniformBuffer, "GL_UNIFORM_BUFFER");
    for (const auto& binding : uniformBlockBuffers)
        note(true, "buffer " + std::to_string(binding.buffer) +
                       " is bound to uniform block binding point " + std::to_string(binding.index));
    bound(pixelPackBuffer, "GL_PIXEL_PACK_BUFFER");
    bound(pixelUnpackBuffer, "GL_PIXEL_UNPACK_BUFFER");
    bound(drawIndirectBuffer, "GL_DRAW_INDIRECT_BUFFER");
    bound(transformFeedbackBuffer, "GL_TRANSFORM_FEEDBACK_BUFFER");

    enumDiffers(polygonMode, standard.polygonMode, "polygon mode");
    note(cullFace, "face culling is on");
    enumDiffers(frontFace, standard.frontFace, "front face");

    note(blend, "blending is on");
    // Equations and factors are compared even with blending off, since they would take effect as
    // soon as somebody turned it on.
    enumDiffers(blendEquationRgb, standard.blendEquationRgb, "blend equation for colour");
    enumDiffers(blendEquationAlpha, standard.blendEquationAlpha, "blend equation for alpha");
    blendFunction(blendSourceRgb, blendDestinationRgb, standard.blendSourceRgb,
                  standard.blendDestinationRgb, "colour");
    blendFunction(blendSourceAlpha, blendDestinationAlpha, standard.blendSourceAlpha,
                  standard.blendDestinationAlpha, "alpha");

    note(depthTest, "depth test is on");
    enumDiffers(depthFunction, standard.depthFunction, "depth function");
    note(!depthWrites, "depth writes are off");
    // One sentence stands for all four channels; it does not tell which of them is off.
    note(colourWrites != standard.colourWrites, "colour writes are not all on");

    return differences;
}

// Starts at 1 because 0 never names an object, and a limit of 0 gives four empty lists. Buffers
// and vertex arrays are numbered separately, so the same number can be in both lists, while
// programs and shaders share one numbering.
GLObjectNames GLObjectNames::capture(GLuint highestName)
{
    GLObjectNames names;
    for (GLuint candidate = 1; candidate <= highestName; ++candidate)
    {
        if (glIsBuffer(candidate) == GL_TRUE)
            names.buffers.push_back(candidate);
        if (glIsVertexArray(candidate) == GL_TRUE)
            names.vertexArrays.push_back(candidate);
        // GL puts off deleting a program in use, or a shader still attached to a program, so these
        // stay listed until they are released.
        if (glIsProgram(candidate) == GL_TRUE)
            names.programs.push_back(candidate);
        if (glIsShader(candidate) == GL_TRUE)
            names.shaders.push_back(candidate);
    }
    return names;
}

// Comparing element by element is enough, as capture() adds names in ascending order and the same
// set therefore gives the same list.
bool GLObjectNames::operator==(const GLObjectNames& other) const
{
    return buffers == other.buffers && vertexArrays == other.vertexArrays &&
           programs == other.programs && shaders == other.shaders;
}

// Prints, for example, "buffers {1, 3}, vertex arrays {}, programs {2}, shaders {}". The comma is
// written while the argument is evaluated, so it lands before the next list.
std::ostream& operator<<(std::ostream& stream, const GLObjectNames& names)
{
    listNames(stream, "buffers", names.buffers);
    listNames(stream << ", ", "vertex arrays", names.vertexArrays);
    listNames(stream << ", ", "programs", names.programs);
    listNames(stream << ", ", "shaders", names.shaders);
    return stream;
}
} // namespace host
