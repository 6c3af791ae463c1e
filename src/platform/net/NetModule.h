#pragma once
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/net/WebRequestSettings.h"

namespace tb {

class WebRequest;

// Runs the web requests in flight, all at once over one libcurl multi handle (in the
// browser, through its fetch: BrowserFetch). Each frame, before the clock advances, it
// lets every transfer do what its sockets allow (never waiting on one) and hands the
// finished ones their result, so routines that poll their request after Update see it
// finish in that frame. It is added to the running engine the first time a request is
// sent.
class NetModule final : public EngineModule {
public:
    NetModule();
    // Aborts every request still in flight (they read as failed).
    ~NetModule() override;
    NetModule(const NetModule&) = delete;
    NetModule& operator=(const NetModule&) = delete;

    const char* name() const override { return "net"; }
    // The running engine's module, added on first use; null when no engine runs.
    static NetModule* Get();
    // The running engine's module if it has one; never adds it.
    static NetModule* Find();

    // Given to every request created from now on.
    WebRequestSettings defaults;

    void PollEvents() override;
    int inFlight() const { return static_cast<int>(requests_.size()); }

    // WebRequest side. Start returns false (with the reason) when libcurl (or the browser)
    // refuses.
    bool Start(WebRequest* request, std::string& error);
    void Abort(WebRequest* request);

private:
    void CollectFinished();

    void* multi_ = nullptr;
    std::vector<WebRequest*> requests_;
};

}  // namespace tb
