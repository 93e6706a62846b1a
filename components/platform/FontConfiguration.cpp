#include "FontConfiguration.h"

#ifdef SHOWCASE_FONTCONFIG
#include <fontconfig/fontconfig.h>

void LoadFontConfiguration()
{
    FcConfig* config = FcConfigCreate();
    if (!config)
        return;
    // The default file honours FONTCONFIG_FILE and includes the user's settings.
    if (FcConfigParseAndLoad(config, nullptr, FcTrue) && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config); // takes its own reference
    FcConfigDestroy(config);
}
#else
void LoadFontConfiguration()
{
}
#endif
