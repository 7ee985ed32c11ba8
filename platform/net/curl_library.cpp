#include "platform/net/curl_library.h"

#include <dlfcn.h>

#include <optional>

namespace net {

const CurlLibrary* curlLibrary()
{
    static const std::optional<CurlLibrary> library = []() -> std::optional<CurlLibrary> {
        void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return std::nullopt;
        const auto symbol = [handle](const char* name) { return ::dlsym(handle, name); };
        const auto globalInit = reinterpret_cast<CURLcode (*)(long)>(symbol("curl_global_init"));
        CurlLibrary c{reinterpret_cast<decltype(c.easyInit)>(symbol("curl_easy_init")),
                      reinterpret_cast<decltype(c.easySetopt)>(symbol("curl_easy_setopt")),
                      reinterpret_cast<decltype(c.easyPerform)>(symbol("curl_easy_perform")),
                      reinterpret_cast<decltype(c.easyGetinfo)>(symbol("curl_easy_getinfo")),
                      reinterpret_cast<decltype(c.easyCleanup)>(symbol("curl_easy_cleanup")),
                      reinterpret_cast<decltype(c.easyStrerror)>(symbol("curl_easy_strerror")),
                      reinterpret_cast<decltype(c.slistAppend)>(symbol("curl_slist_append")),
                      reinterpret_cast<decltype(c.slistFreeAll)>(symbol("curl_slist_free_all"))};
        if (!globalInit || !c.easyInit || !c.easySetopt || !c.easyPerform || !c.easyGetinfo ||
            !c.easyCleanup || !c.easyStrerror || !c.slistAppend || !c.slistFreeAll ||
            globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return std::nullopt;
        return c;
    }();
    return library ? &*library : nullptr;
}

} // namespace net
