#pragma once

#include "ffgl/FFGLTypes.h"

#include <vector>

/** What a plug-in object tells the host about itself before it draws anything: its input limits
    and the information of each of its parameters. The kit answers the host's questions about
    the plug-in from these, asked of its prototype object.
*/
class CFFGLPluginManager
{
public:
    /** One parameter as the host sees it. */
    struct ParamInfo
    {
        char name[17]; ///< the 16-byte name field of the interface, plus a zero byte for safety
        FFUInt32 type; ///< one of the FF_TYPE_ values
        float defaultValue;
        RangeStruct range;
        bool visible;
    };

    CFFGLPluginManager();
    virtual ~CFFGLPluginManager();

    FFUInt32 GetMinInputs() const { return minInputs; }
    FFUInt32 GetMaxInputs() const { return maxInputs; }

    FFUInt32 GetNumParams() const;

    /** The information of parameter index, or null when there is no such parameter. */
    const ParamInfo* GetParamInfo(FFUInt32 index) const;

protected:
    void SetMinInputs(FFUInt32 count) { minInputs = count; }
    void SetMaxInputs(FFUInt32 count) { maxInputs = count; }

    /** Adds the next parameter: shown, with the range 0 to 1, and its name cut to the 16 bytes
        of the name field (never inside a UTF-8 character). */
    void AddParamInfo(const char* name, FFUInt32 type, float defaultValue);

private:
    std::vector<ParamInfo> paramInfos;
    FFUInt32 minInputs = 0;
    FFUInt32 maxInputs = 0;
};
