#include "platform/qt/font_configuration.h"

namespace qthost {

FcConfig* readFontConfiguration()
{
    FcConfig* config = FcConfigCreate();
    if (!config)
        return nullptr;
    bool usable = FcConfigParseAndLoad(config, nullptr, FcTrue);
    if (usable) {
        // Without a cache folder the library adds its defaults, with warnings: its own path.
        FcStrList* caches = FcConfigGetCacheDirs(config);
        usable = caches && FcStrListNext(caches);
        if (caches)
            FcStrListDone(caches);
    }
    if (!usable || !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

void useFontConfiguration()
{
    FcConfig* config = readFontConfiguration();
    // The current configuration keeps its own reference.
    const bool set = config && FcConfigSetCurrent(config);
    if (config)
        FcConfigDestroy(config);
    if (!set)
        FcInit();
}

} // namespace qthost
