#include "platform/net/NetModule.h"

#ifndef __EMSCRIPTEN__
#include "platform/net/CurlLibrary.h"
#endif

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/net/BrowserFetch.h"
#include "platform/net/WebRequest.h"

namespace tb {
// libcurl is opened, and set up once for the process, when the first module is made:
// on the main thread, as its global set-up needs.
NetModule::NetModule() {
#ifndef __EMSCRIPTEN__
    if (const CurlLibrary* curl = CurlLibrary::Get()) multi_ = curl->multi_init();
#endif
    requests_.reserve(16);
}

NetModule::~NetModule() {
    for (WebRequest* r : requests_) {
#ifdef __EMSCRIPTEN__
        BrowserFetch::Cancel(r->fetchId());
#else
        CurlLibrary::Get()->multi_remove_handle(multi_, r->easyHandle());
#endif
        r->Abandon();
    }
    requests_.clear();
#ifndef __EMSCRIPTEN__
    if (multi_) CurlLibrary::Get()->multi_cleanup(multi_);
#endif
}

NetModule* NetModule::Find() {
    Engine* e = Engine::current();
    return e ? e->module<NetModule>() : nullptr;
}

NetModule* NetModule::Get() {
    if (NetModule* m = Find()) return m;
    Engine* e = Engine::current();
    if (!e) return nullptr;
    return static_cast<NetModule*>(e->AddModule(std::make_unique<NetModule>()));
}

bool NetModule::Start(WebRequest* request, std::string& error) {
#ifdef __EMSCRIPTEN__
    // The browser runs the fetch the request started; it is polled from here on.
    if (request->fetchId() == 0) {
        error = "The browser did not start the fetch";
        return false;
    }
    requests_.push_back(request);
    return true;
#else
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl || !multi_) {
        error = curl ? "libcurl could not create its transfer set" : CurlLibrary::error();
        return false;
    }
    const CURLMcode code = curl->multi_add_handle(multi_, request->easyHandle());
    if (code != CURLM_OK) {
        error = curl->multi_strerror(code);
        return false;
    }
    requests_.push_back(request);
    return true;
#endif
}

void NetModule::Abort(WebRequest* request) {
    auto it = std::find(requests_.begin(), requests_.end(), request);
    if (it == requests_.end()) return;
#ifdef __EMSCRIPTEN__
    BrowserFetch::Cancel(request->fetchId());
#else
    CurlLibrary::Get()->multi_remove_handle(multi_, request->easyHandle());
#endif
    requests_.erase(it);
}

void NetModule::PollEvents() {
    if (requests_.empty()) return;
#ifndef __EMSCRIPTEN__
    int running = 0;
    CurlLibrary::Get()->multi_perform(multi_, &running);
#endif
    CollectFinished();
}

#ifdef __EMSCRIPTEN__
// The browser's fetches finish between frames; each is handed its result here, in order.
void NetModule::CollectFinished() {
    std::vector<WebRequest*> running;
    running.swap(requests_);
    for (WebRequest* request : running) {
        BrowserFetch::Outcome outcome;
        if (BrowserFetch::Poll(request->fetchId(), outcome)) {
            request->FinishFetch(outcome);
        } else {
            requests_.push_back(request);
        }
    }
}

#else
void NetModule::CollectFinished() {
    const CurlLibrary& curl = *CurlLibrary::Get();
    int left = 0;
    while (CURLMsg* message = curl.multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message is gone once its handle leaves the multi handle: read it first.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        WebRequest* request = nullptr;
        curl.easy_getinfo(easy, CURLINFO_PRIVATE, &request);
        curl.multi_remove_handle(multi_, easy);
        std::erase(requests_, request);
        if (request) request->Finish(code);
    }
}

#endif

}  // namespace tb
