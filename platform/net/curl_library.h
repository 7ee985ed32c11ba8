#pragma once
// libcurl, loaded at its first use instead of with the program: it brings some thirty libraries
// of its own, whose loading every start would otherwise wait for, also in the programs that
// never send or fetch anything.

#include <curl/curl.h>

namespace net {

struct CurlLibrary
{
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyPerform)(CURL*);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    void (*easyCleanup)(CURL*);
    const char* (*easyStrerror)(CURLcode);
    curl_slist* (*slistAppend)(curl_slist*, const char*);
    void (*slistFreeAll)(curl_slist*);
};

// The library, loaded and initialised once; null when it cannot be loaded or initialised.
const CurlLibrary* curlLibrary();

} // namespace net
