#pragma once

// The FFGL 2 binary interface between a host and a plug-in library: the entry points' types, the
// structures they exchange, and the named numbers they use. Shared by the plug-in kit and the
// hosts.

#include <cstddef>
#include <cstdint>
#include <cstring>

using FFUInt32 = std::uint32_t;
using FFUInt64 = std::uint64_t;
using FFInstanceID = void*;
using FFResult = FFUInt32; ///< FF_SUCCESS or FF_FAIL

union FFMixed
{
    FFUInt32 UIntValue;
    void* PointerValue;
};

#if defined(_WIN32)
#define FF_CALL __stdcall
#else
#define FF_CALL
#endif

/** The function a plug-in library exports for everything the host asks of it. */
using FF_Main_FuncPtr = FFMixed(FF_CALL*)(FFUInt32 functionCode, FFMixed inputValue,
                                          FFInstanceID instanceID);

/** The host's log function: writes one zero-terminated line of UTF-8 into the host's log. */
using PFNLog = void(FF_CALL*)(char* text);

/** The library's second export, which a host of FFGL 2.2 or later calls once after loading it
    with its log function (or null); older hosts never call it. */
using FF_SetLogCallback_FuncPtr = void(FF_CALL*)(PFNLog logCallback);

//==================================================================================================
// Results and flags

constexpr FFUInt32 FF_SUCCESS = 0;
constexpr FFUInt32 FF_FAIL = 0xFFFFFFFF;
constexpr FFUInt32 FF_TRUE = 1;
constexpr FFUInt32 FF_FALSE = 0;
constexpr FFUInt32 FF_SUPPORTED = 1;
constexpr FFUInt32 FF_UNSUPPORTED = 0;

constexpr FFUInt32 FF_INPUT_NOTINUSE = 0;
constexpr FFUInt32 FF_INPUT_INUSE = 1;

//==================================================================================================
// Function codes of plugMain

enum FFFunctionCode : FFUInt32
{
    FF_GET_INFO = 0,
    FF_DEINITIALISE = 2,
    FF_GET_NUM_PARAMETERS = 4,
    FF_GET_PARAMETER_NAME = 5,
    FF_GET_PARAMETER_DEFAULT = 6,
    FF_GET_PARAMETER_DISPLAY = 7,
    FF_SET_PARAMETER = 8,
    FF_GET_PARAMETER = 9,
    FF_GET_PLUGIN_CAPS = 10,
    FF_GET_EXTENDED_INFO = 13,
    FF_GET_PARAMETER_TYPE = 15,
    FF_GET_INPUT_STATUS = 16,
    FF_PROCESS_OPENGL = 17,
    FF_INSTANTIATE_GL = 18,
    FF_DEINSTANTIATE_GL = 19,
    FF_SET_TIME = 20,
    FF_CONNECT = 21,
    FF_DISCONNECT = 22,
    FF_RESIZE = 23,
    FF_GET_NUM_PARAMETER_ELEMENTS = 31,
    FF_GET_PARAMETER_USAGE = 32,
    FF_GET_PLUGIN_SHORT_NAME = 33,
    FF_INITIALISE_V2 = 34,
    FF_GET_PARAMETER_ELEMENT_NAME = 35,
    FF_GET_PARAMETER_ELEMENT_VALUE = 36,
    FF_SET_PARAMETER_ELEMENT_VALUE = 37,
    FF_SET_BEATINFO = 38,
    FF_SET_HOSTINFO = 39,
    FF_SET_SAMPLERATE = 40,
    FF_GET_RANGE = 41,
    FF_GET_THUMBNAIL = 42,
    FF_GET_PARAMETER_VISIBILITY = 45,
    FF_GET_PARAMETER_EVENTS = 46,
    FF_GET_NUM_ELEMENT_SEPARATORS = 47,
    FF_GET_SEPARATOR_ELEMENT_INDEX = 48,
    FF_ENABLE_PLUGIN_CAP = 49,
    FF_GET_PARAMETER_GROUP = 50,
    FF_GET_PARAMETER_DISPLAY_NAME = 51,
};

//==================================================================================================
// Plug-in types, parameter types, capabilities

constexpr FFUInt32 FF_EFFECT = 0;
constexpr FFUInt32 FF_SOURCE = 1;
constexpr FFUInt32 FF_MIXER = 2;

constexpr FFUInt32 FF_TYPE_BOOLEAN = 0;
constexpr FFUInt32 FF_TYPE_EVENT = 1;
constexpr FFUInt32 FF_TYPE_RED = 2;
constexpr FFUInt32 FF_TYPE_GREEN = 3;
constexpr FFUInt32 FF_TYPE_BLUE = 4;
constexpr FFUInt32 FF_TYPE_XPOS = 5;
constexpr FFUInt32 FF_TYPE_YPOS = 6;
constexpr FFUInt32 FF_TYPE_STANDARD = 10;
constexpr FFUInt32 FF_TYPE_OPTION = 11;
constexpr FFUInt32 FF_TYPE_BUFFER = 12;
constexpr FFUInt32 FF_TYPE_INTEGER = 13;
constexpr FFUInt32 FF_TYPE_FILE = 14;
constexpr FFUInt32 FF_TYPE_TEXT = 100;
constexpr FFUInt32 FF_TYPE_HUE = 200;
constexpr FFUInt32 FF_TYPE_SATURATION = 201;
constexpr FFUInt32 FF_TYPE_BRIGHTNESS = 202;
constexpr FFUInt32 FF_TYPE_ALPHA = 203;

constexpr FFUInt32 FF_CAP_SET_TIME = 5;
constexpr FFUInt32 FF_CAP_MINIMUM_INPUT_FRAMES = 10;
constexpr FFUInt32 FF_CAP_MAXIMUM_INPUT_FRAMES = 11;
constexpr FFUInt32 FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION = 16;

constexpr FFUInt32 FF_USAGE_STANDARD = 0;

//==================================================================================================
// Parameter event flags: what changed about a parameter since the host last asked
// (FF_GET_PARAMETER_EVENTS)

constexpr FFUInt64 FF_EVENT_FLAG_VISIBILITY = 0x01;
constexpr FFUInt64 FF_EVENT_FLAG_DISPLAY_NAME = 0x02;
constexpr FFUInt64 FF_EVENT_FLAG_VALUE = 0x04;
constexpr FFUInt64 FF_EVENT_FLAG_ELEMENTS = 0x08; ///< the option elements

//==================================================================================================
// Structures (C layout, natural alignment)

struct PluginInfoStructTag
{
    FFUInt32 APIMajorVersion;
    FFUInt32 APIMinorVersion;
    char PluginUniqueID[4]; ///< no terminator
    char PluginName[16];    ///< zero padded, no terminator needed
    FFUInt32 PluginType;
};
using PluginInfoStruct = PluginInfoStructTag;

struct PluginExtendedInfoStructTag
{
    FFUInt32 PluginMajorVersion;
    FFUInt32 PluginMinorVersion;
    const char* Description;
    const char* About;
    FFUInt32 FreeFrameExtendedDataSize;
    void* FreeFrameExtendedDataBlock;
};
using PluginExtendedInfoStruct = PluginExtendedInfoStructTag;

struct SetParameterStructTag
{
    FFUInt32 ParameterNumber;
    FFMixed NewParameterValue;
};
using SetParameterStruct = SetParameterStructTag;

struct FFGLViewportStructTag
{
    FFUInt32 x;
    FFUInt32 y;
    FFUInt32 width;
    FFUInt32 height;
};
using FFGLViewportStruct = FFGLViewportStructTag;

struct FFGLTextureStructTag
{
    FFUInt32 Width;
    FFUInt32 Height;
    FFUInt32 HardwareWidth;
    FFUInt32 HardwareHeight;
    FFUInt32 Handle; ///< GL texture name
};
using FFGLTextureStruct = FFGLTextureStructTag;

struct ProcessOpenGLStructTag
{
    FFUInt32 numInputTextures;
    FFGLTextureStruct** inputTextures;
    FFUInt32 HostFBO;
};
using ProcessOpenGLStruct = ProcessOpenGLStructTag;

struct SetBeatinfoStructTag
{
    float bpm;
    float barPhase;
};
using SetBeatinfoStruct = SetBeatinfoStructTag;

struct SetHostinfoStructTag
{
    const char* name;
    const char* version;
};
using SetHostinfoStruct = SetHostinfoStructTag;

struct RangeStruct
{
    float min;
    float max;
};

struct GetRangeStruct
{
    FFUInt32 parameterNumber;
    RangeStruct range;
};

/** The host's request for a text of parameter parameterNumber, to be written into the host's
    buffer of maxToWrite bytes without a terminating zero. */
struct GetStringStructTag
{
    FFUInt32 parameterNumber;
    struct
    {
        char* address;
        FFUInt32 maxToWrite;
    } stringBuffer;
};
using GetStringStruct = GetStringStructTag;

/** The host's request for the name or the value of an option parameter's element. */
struct GetParameterElementNameStructTag
{
    FFUInt32 ParameterNumber;
    FFUInt32 ElementNumber;
};
using GetParameterElementNameStruct = GetParameterElementNameStructTag;
using GetParameterElementValueStruct = GetParameterElementNameStructTag;

/** The pending events of one parameter: FF_EVENT_FLAG_ bits. */
struct ParamEventStructTag
{
    FFUInt32 ParameterNumber;
    FFUInt64 eventFlags;
};
using ParamEventStruct = ParamEventStructTag;

/** The host's request for pending events: room for numEvents in events, or with events null a
    question for their number. The plug-in sets numEvents to what it wrote (or has). */
struct GetParamEventsStructTag
{
    FFUInt32 numEvents;
    ParamEventStruct* events;
};
using GetParamEventsStruct = GetParamEventsStructTag;

//==================================================================================================
// Passing values through FFMixed

/** The 64-bit word in which plugMain takes and gives every value. A 32-bit value fills the low
    half and zeroes the rest, so that a pointer result read as UIntValue compares exactly. */
namespace ffmixed
{
inline FFMixed fromUInt(FFUInt32 value)
{
    FFMixed result;
    result.PointerValue = nullptr;
    result.UIntValue = value;
    return result;
}

inline FFMixed fromPointer(const void* pointer)
{
    FFMixed result;
    result.PointerValue = const_cast<void*>(pointer);
    return result;
}

/** A float travels as its bit pattern. */
inline FFMixed fromFloat(float value)
{
    FFUInt32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return fromUInt(bits);
}

inline float toFloat(FFMixed value)
{
    float result;
    std::memcpy(&result, &value.UIntValue, sizeof result);
    return result;
}

/** What a failing call whose result is a pointer answers: the pointer whose value is FF_FAIL. */
inline FFMixed failPointer()
{
    return fromPointer(reinterpret_cast<void*>(std::uintptr_t{FF_FAIL}));
}

inline bool isFailPointer(FFMixed value)
{
    return value.PointerValue == failPointer().PointerValue;
}
} // namespace ffmixed

//==================================================================================================
// The layout hosts compiled against, pinned for 64-bit builds

#if UINTPTR_MAX == UINT64_MAX
static_assert(sizeof(FFMixed) == 8);

static_assert(sizeof(PluginInfoStruct) == 32);
static_assert(offsetof(PluginInfoStruct, APIMajorVersion) == 0);
static_assert(offsetof(PluginInfoStruct, APIMinorVersion) == 4);
static_assert(offsetof(PluginInfoStruct, PluginUniqueID) == 8);
static_assert(offsetof(PluginInfoStruct, PluginName) == 12);
static_assert(offsetof(PluginInfoStruct, PluginType) == 28);

static_assert(sizeof(PluginExtendedInfoStruct) == 40);
static_assert(offsetof(PluginExtendedInfoStruct, PluginMajorVersion) == 0);
static_assert(offsetof(PluginExtendedInfoStruct, PluginMinorVersion) == 4);
static_assert(offsetof(PluginExtendedInfoStruct, Description) == 8);
static_assert(offsetof(PluginExtendedInfoStruct, About) == 16);
static_assert(offsetof(PluginExtendedInfoStruct, FreeFrameExtendedDataSize) == 24);
static_assert(offsetof(PluginExtendedInfoStruct, FreeFrameExtendedDataBlock) == 32);

static_assert(sizeof(SetParameterStruct) == 16);
static_assert(offsetof(SetParameterStruct, ParameterNumber) == 0);
static_assert(offsetof(SetParameterStruct, NewParameterValue) == 8);

static_assert(sizeof(FFGLViewportStruct) == 16);
static_assert(offsetof(FFGLViewportStruct, x) == 0);
static_assert(offsetof(FFGLViewportStruct, y) == 4);
static_assert(offsetof(FFGLViewportStruct, width) == 8);
static_assert(offsetof(FFGLViewportStruct, height) == 12);

static_assert(sizeof(FFGLTextureStruct) == 20);
static_assert(offsetof(FFGLTextureStruct, Width) == 0);
static_assert(offsetof(FFGLTextureStruct, Height) == 4);
static_assert(offsetof(FFGLTextureStruct, HardwareWidth) == 8);
static_assert(offsetof(FFGLTextureStruct, HardwareHeight) == 12);
static_assert(offsetof(FFGLTextureStruct, Handle) == 16);

static_assert(sizeof(ProcessOpenGLStruct) == 24);
static_assert(offsetof(ProcessOpenGLStruct, numInputTextures) == 0);
static_assert(offsetof(ProcessOpenGLStruct, inputTextures) == 8);
static_assert(offsetof(ProcessOpenGLStruct, HostFBO) == 16);

static_assert(sizeof(SetBeatinfoStruct) == 8);
static_assert(offsetof(SetBeatinfoStruct, bpm) == 0);
static_assert(offsetof(SetBeatinfoStruct, barPhase) == 4);

static_assert(sizeof(SetHostinfoStruct) == 16);
static_assert(offsetof(SetHostinfoStruct, name) == 0);
static_assert(offsetof(SetHostinfoStruct, version) == 8);

static_assert(sizeof(RangeStruct) == 8);
static_assert(offsetof(RangeStruct, min) == 0);
static_assert(offsetof(RangeStruct, max) == 4);

static_assert(sizeof(GetRangeStruct) == 12);
static_assert(offsetof(GetRangeStruct, parameterNumber) == 0);
static_assert(offsetof(GetRangeStruct, range) == 4);

static_assert(sizeof(GetStringStruct) == 24);
static_assert(offsetof(GetStringStruct, parameterNumber) == 0);
static_assert(offsetof(GetStringStruct, stringBuffer) == 8);
static_assert(offsetof(decltype(GetStringStruct::stringBuffer), address) == 0);
static_assert(offsetof(decltype(GetStringStruct::stringBuffer), maxToWrite) == 8);

static_assert(sizeof(GetParameterElementNameStruct) == 8);
static_assert(offsetof(GetParameterElementNameStruct, ParameterNumber) == 0);
static_assert(offsetof(GetParameterElementNameStruct, ElementNumber) == 4);

static_assert(sizeof(ParamEventStruct) == 16);
static_assert(offsetof(ParamEventStruct, ParameterNumber) == 0);
static_assert(offsetof(ParamEventStruct, eventFlags) == 8);

static_assert(sizeof(GetParamEventsStruct) == 16);
static_assert(offsetof(GetParamEventsStruct, numEvents) == 0);
static_assert(offsetof(GetParamEventsStruct, events) == 8);
#endif
