#pragma once
// The browser build has no libcurl (see NetModule).
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <string>

namespace tb {

// libcurl, opened when the first web request is made instead of when the program
// starts: linked in, it and the twenty-odd libraries it needs (TLS, Kerberos, LDAP, SSH)
// cost every start some 4 ms of loading and relocating, though most runs send nothing.
// The functions the web requests use, looked up once; main thread only.
class CurlLibrary {
public:
    // The library, or null when it cannot be opened (then error() says why). The first
    // call also does libcurl's global set-up, which is not thread-safe.
    static const CurlLibrary* Get();
    static const std::string& error();

    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_strerror) multi_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;

private:
    bool Open(std::string& error);
};

}  // namespace tb

#endif
