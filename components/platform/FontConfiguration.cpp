#include "FontConfiguration.h"

#ifdef SHOWCASE_FONTCONFIG
#include <fontconfig/fontconfig.h>

void LoadFontConfiguration()
{
    FcConfig* config = FcConfigCreate();
    if (!config)
        return;
    // The default file honours FONTCONFIG_FILE and includes the user's settings.
    // Tahoma is not free to ship: text that asks the system for it, as well as text
    // that asks Qt, gets the face that measures closest to it before any other
    // fallback.
    static const FcChar8 standIns[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>Tahoma</family>
    <prefer><family>Andika</family><family>Liberation Sans</family></prefer>
  </alias>
</fontconfig>)";
    if (FcConfigParseAndLoad(config, nullptr, FcTrue) && FcConfigParseAndLoadFromMemory(config, standIns, FcFalse) && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config); // takes its own reference
    FcConfigDestroy(config);
}
#else
void LoadFontConfiguration()
{
}
#endif
