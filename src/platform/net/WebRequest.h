#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/BrowserFetch.h"
#include "platform/net/WebRequestSettings.h"

struct curl_slist;

namespace tb {

class NetModule;
class WWWForm;

// One HTTP POST, run by NetModule without ever blocking the frame: it is sent, then
// the module drives it a little each frame until it has finished; the caller polls
// isDone() (a routine: co_await WaitUntil{...}). HTTPS certificates and host names are
// always checked; only http and https addresses are followed; redirects are not.
// Destroying a request still in flight aborts it. Main thread only.
class WebRequest {
public:
    enum class Result {
        InProgress,
        Success,
        ConnectionError,      // no connection, a broken one, a timeout, a refused certificate
        ProtocolError,        // the server answered with an HTTP error status (400 and up)
        DataProcessingError,  // the reply could not be taken in (larger than allowed)
    };

    // The body and its content type; further headers may be set before SendWebRequest.
    WebRequest(std::string url, std::string body, std::string contentType);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // A POST of the form's encoded body with the form's own content type.
    static std::unique_ptr<WebRequest> Post(std::string url, const WWWForm& form);

    // Sets (or replaces) a request header before sending. A name or value that would
    // break the header block (a line break, a colon in the name) is refused with an
    // error logged, as is any header once the request has been sent.
    bool SetRequestHeader(const std::string& name, const std::string& value);
    // Starts the transfer; the result comes over the next frames. Needs a running Engine
    // (it fails at once with a connection error without one). A second call does nothing.
    void SendWebRequest();
    // Finishes a request without sending it (the caller found it must not go out).
    void Refuse(Result result, std::string error);

    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    const std::string& url() const { return url_; }
    // Empty on success; else what went wrong, for the log and the caller.
    const std::string& error() const { return error_; }
    // The reply body (also for an HTTP error status).
    const std::string& text() const { return reply_; }
    // The HTTP status, 0 when no reply came.
    long responseCode() const { return status_; }
    const std::map<std::string, std::string>& requestHeaders() const { return headers_; }

    // Limits for this request; NetModule's defaults unless changed before sending.
    WebRequestSettings settings;

    // NetModule side: the transfer ended with this libcurl code, or (in the browser) the
    // fetch ended so.
    void Finish(int curlCode);
    void FinishFetch(const BrowserFetch::Outcome& outcome);
    // What libcurl hands over of the reply, as it comes: each line of the header block
    // (the status line first) with its line end, then the body in pieces; TakeBody
    // refuses (false) a piece that would pass the limit. Finish with the status read is
    // the end of it. Public so that a reply can be fed without a socket (the fuzz target).
    void TakeHeaderLine(std::string_view line);
    bool TakeBody(std::string_view piece);
    void Finish(int curlCode, long status);
    void* easyHandle() const { return easy_; }
    int fetchId() const { return fetchId_; }
    // The module went away before the transfer ended.
    void Abandon();

private:
    void Configure();
    void Fail(Result result, std::string error);
    static size_t OnReply(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);

    std::string url_;
    std::string body_;
    std::map<std::string, std::string> headers_;
    std::string reply_;
    std::string statusLine_;
    std::string error_;
    std::unique_ptr<char[]> curlError_;
    Result result_ = Result::InProgress;
    long status_ = 0;
    void* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    int fetchId_ = 0;  // the browser's number for its fetch
    NetModule* module_ = nullptr;  // while in flight
    bool sent_ = false;
    bool refused_ = false;
    bool tooLarge_ = false;
};

const char* ToString(WebRequest::Result result);

}  // namespace tb
