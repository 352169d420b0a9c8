#include "plugin/LumadrapePlugin.h"

#include "ffgl/Effect.h"
#include "setup/SliceParser.h"

namespace
{
CFFGLPluginInfo registration = ffglqs::Effect::CreatePlugin<LumadrapePlugin>({"QK27", "Lumadrape"});
}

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
    SliceParser parser;
    parser.resXmlParser.setVersion(7);
    parser.parse();
    const auto screens = parser.getScreens();

    faderScreens.clear();
    for (const auto& screen : screens)
        if (screen.name.containsIgnoreCase("fader"))
            faderScreens.add(screen);
}
