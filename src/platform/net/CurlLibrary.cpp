/*
 * Loads libcurl at run time and fills a table of function pointers from it. The first Get() tries
 * the library names in turn, looks up the functions and runs libcurl's global set-up; later calls
 * return the remembered outcome. When one of these steps fails, its reason is kept in a text that
 * error() returns.
 */
#include "platform/net/CurlLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <type_traits>

namespace tb {
namespace {

// The names libcurl 7 and 8 go by: the OpenSSL build, the GnuTLS build, a bare one.
constexpr const char* kNames[] = {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"};

std::string& ErrorText() {
    static std::string text;
    return text;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static CurlLibrary library;
    // The initialiser runs once, so a failed opening is final for the process: later calls return
    // null without trying again.
    static const bool opened = library.Open(ErrorText());
    return opened ? &library : nullptr;
}

const std::string& CurlLibrary::error() { return ErrorText(); }

bool CurlLibrary::Open(std::string& error) {
    void* handle = nullptr;
    for (const char* name : kNames)
        if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!handle) {
        // dlerror tells of the latest failure only, here that of the last name tried.
        const char* why = dlerror();
        error = std::string("libcurl cannot be opened (") + (why ? why : "not found") + "); install libcurl4";
        return false;
    }
    // Never closed: libcurl keeps threads and handlers of its own for the process.
    bool complete = true;
    // Stores the symbol under the pointer's own type. The first missing name is the one reported;
    // `complete` keeps later misses from replacing it.
    const auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        if (!function && complete) {
            error = std::string("libcurl has no ") + name;
            complete = false;
        }
    };
    find(global_init, "curl_global_init");
    find(easy_init, "curl_easy_init");
    find(easy_cleanup, "curl_easy_cleanup");
    find(easy_setopt, "curl_easy_setopt");
    find(easy_getinfo, "curl_easy_getinfo");
    find(easy_strerror, "curl_easy_strerror");
    find(multi_init, "curl_multi_init");
    find(multi_cleanup, "curl_multi_cleanup");
    find(multi_add_handle, "curl_multi_add_handle");
    find(multi_remove_handle, "curl_multi_remove_handle");
    find(multi_perform, "curl_multi_perform");
    find(multi_info_read, "curl_multi_info_read");
    find(multi_strerror, "curl_multi_strerror");
    find(slist_append, "curl_slist_append");
    find(slist_free_all, "curl_slist_free_all");
    if (!complete) return false;
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "libcurl's global set-up failed";
        return false;
    }
    return true;
}

}  // namespace tb

#endif
