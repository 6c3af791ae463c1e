/*
 * Carries one HTTP POST from its headers to its result, through libcurl or, in the browser build,
 * through fetch. SendWebRequest readies the transfer and hands it to NetModule, which later calls
 * Finish or FinishFetch; with libcurl, the reply has by then come in through OnHeader and OnReply.
 * Headers and timeouts are read when sending, so they must be set before. `module_` is set only
 * while the module holds the request, which tells the destructor whether to abort. Failures go
 * through Fail.
 */
#include "platform/net/WebRequest.h"

#ifndef __EMSCRIPTEN__
#include "platform/net/CurlLibrary.h"
#endif

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/net/NetModule.h"
#include "platform/net/WWWForm.h"

namespace tb {
namespace {

// Rounds to the nearest millisecond: 0.25 s gives 250. Zero or less gives 1, because libcurl takes
// 0 as no limit for the whole transfer and as its own default for connecting.
[[maybe_unused]] long Milliseconds(float seconds) { return seconds > 0.0f ? static_cast<long>(seconds * 1000.0f + 0.5f) : 1L; }

bool BreaksHeaderBlock(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::string TrimLine(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
    return line;
}

}  // namespace

const char* ToString(WebRequest::Result result) {
    switch (result) {
        case WebRequest::Result::InProgress: return "InProgress";
        case WebRequest::Result::Success: return "Success";
        case WebRequest::Result::ConnectionError: return "ConnectionError";
        case WebRequest::Result::ProtocolError: return "ProtocolError";
        case WebRequest::Result::DataProcessingError: return "DataProcessingError";
    }
    return "?";
}

// The defaults are copied here, so changing them later does not reach this request. The content
// type passes the same checks as other headers; a refused one is logged and left out.
WebRequest::WebRequest(std::string url, std::string body, std::string contentType)
    : url_(std::move(url)), body_(std::move(body)) {
    if (NetModule* module = NetModule::Get()) settings = module->defaults;
    SetRequestHeader("Content-Type", contentType);
}

WebRequest::~WebRequest() {
    // The order matters: the easy handle has to leave the module's multi handle before it is
    // cleaned up, and the header list, which libcurl uses without copying, is freed after the
    // handle.
    if (module_) module_->Abort(this);
#ifndef __EMSCRIPTEN__
    if (easy_) CurlLibrary::Get()->easy_cleanup(easy_);
    if (headerList_) CurlLibrary::Get()->slist_free_all(headerList_);
#endif
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, const WWWForm& form) {
    const auto headers = form.headers();
    return std::make_unique<WebRequest>(std::move(url), form.data(), headers.at("Content-Type"));
}

bool WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (sent_ || refused_) {
        Debug::LogError("WebRequest " + url_ + ": the header \"" + name + "\" was set after the request was sent");
        return false;
    }
    // A value such as "a\r\nB: c" would otherwise go out as two headers. The browser path also
    // joins names and values with line breaks, so one inside a value would shift the pairs after
    // it.
    if (name.empty() || name.find(':') != std::string::npos || BreaksHeaderBlock(name) || BreaksHeaderBlock(value)) {
        Debug::LogError("WebRequest " + url_ + ": refused the header \"" + name +
                        "\" (a header name or value must not hold a line break, nor the name a colon)");
        return false;
    }
    headers_[name] = value;
    return true;
}

void WebRequest::SendWebRequest() {
    if (sent_ || refused_) return;
    // Set before anything can fail, so a request that could not start is not sent again and takes
    // no more headers.
    sent_ = true;
    NetModule* module = NetModule::Get();
    if (!module) return Fail(Result::ConnectionError, "No running engine to send the request");
#ifdef __EMSCRIPTEN__
    fetchId_ = BrowserFetch::Start(url_, body_, headers_, settings);
#else
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return Fail(Result::ConnectionError, CurlLibrary::error());
    easy_ = curl->easy_init();
    if (!easy_) return Fail(Result::ConnectionError, "libcurl could not create a transfer");
    Configure();
#endif
    std::string error;
    if (!module->Start(this, error)) return Fail(Result::ConnectionError, error);
    // Only a request the module accepted is tied to it; after a failed start the destructor has
    // nothing to abort.
    module_ = module;
}

void WebRequest::Refuse(Result result, std::string error) {
    if (sent_ || refused_) return;
    // From here on SendWebRequest returns at once and SetRequestHeader refuses.
    refused_ = true;
    Fail(result, std::move(error));
}

#ifdef __EMSCRIPTEN__
// The browser's fetch, told apart into the same results as libcurl's transfers. The
// browser shows no status line, so the error reads as one made of the status.
void WebRequest::FinishFetch(const BrowserFetch::Outcome& outcome) {
    // The module has already dropped this request from its list, so the destructor must not abort
    // it.
    module_ = nullptr;
    status_ = outcome.status;
    switch (outcome.kind) {
        case BrowserFetch::Kind::TooLarge:
            return Fail(Result::DataProcessingError,
                        "The reply is larger than the limit of " + std::to_string(settings.maxReplyBytes) + " bytes");
        case BrowserFetch::Kind::ConnectionError: return Fail(Result::ConnectionError, outcome.error);
        case BrowserFetch::Kind::Redirect: return Fail(Result::ProtocolError, outcome.error);
        case BrowserFetch::Kind::Reply: break;
    }
    // Stored before the status is judged, so text() also holds the body of an error reply.
    reply_ = outcome.body;
    if (status_ >= 400) {
        std::string line = "HTTP " + std::to_string(status_);
        if (!outcome.statusText.empty()) line += " " + outcome.statusText;
        return Fail(Result::ProtocolError, line);
    }
    result_ = Result::Success;
}

#else
// The transfer through libcurl.
void WebRequest::Configure() {
    const CurlLibrary& curl = *CurlLibrary::Get();
    // libcurl writes its error text here during the transfer, so the buffer has to live as long as
    // the easy handle. An empty first byte means it gave no detail.
    curlError_ = std::make_unique<char[]>(CURL_ERROR_SIZE);
    curlError_[0] = '\0';
    for (const auto& [name, value] : headers_)
        headerList_ = curl.slist_append(headerList_, (name + ": " + value).c_str());
    // Without this libcurl waits up to a second for a "100 Continue" before a large body.
    headerList_ = curl.slist_append(headerList_, "Expect:");
    const std::string agent = "Towerbird/" + Application::version();
    curl.easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    curl.easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy_, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying the bytes, so `body_` must stay unchanged until
    // the transfer ends. The URL and agent strings are copied.
    curl.easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.data());
    // The explicit size lets the body hold zero bytes; without it libcurl would measure the body
    // as a C string.
    curl.easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    curl.easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    curl.easy_setopt(easy_, CURLOPT_USERAGENT, agent.c_str());
    curl.easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate name the host being contacted.
    curl.easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings.connectTimeoutSeconds));
    curl.easy_setopt(easy_, CURLOPT_TIMEOUT_MS, Milliseconds(settings.totalTimeoutSeconds));
    // A reply that announces its size is refused before it is read.
    curl.easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxReplyBytes));
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl.easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy_, CURLOPT_ERRORBUFFER, curlError_.get());
    curl.easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &WebRequest::OnReply);
    curl.easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl.easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
    curl.easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    // NetModule reads this pointer back from a finished handle to find its request.
    curl.easy_setopt(easy_, CURLOPT_PRIVATE, this);
}

// One that does not announce its size is cut off here, once it passes the limit.
size_t WebRequest::OnReply(char* data, size_t size, size_t count, void* self) {
    const size_t n = size * count;
    // A return value other than the piece's size makes libcurl end the transfer with a write
    // error; Finish then tells the cause by `tooLarge_`.
    return static_cast<WebRequest*>(self)->TakeBody({data, n}) ? n : CURL_WRITEFUNC_ERROR;
}

size_t WebRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
    const size_t n = size * count;
    static_cast<WebRequest*>(self)->TakeHeaderLine({data, n});
    return n;
}

void WebRequest::Finish(int curlCode) {
    long status = 0;
    CurlLibrary::Get()->easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    Finish(curlCode, status);
}

void WebRequest::Finish(int curlCode, long status) {
    module_ = nullptr;
    status_ = status;
    const auto code = static_cast<CURLcode>(curlCode);
    // Tested before the general error, since a piece refused by TakeBody ends as a write error and
    // would otherwise read as a lost connection. The part already received is dropped.
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        reply_.clear();
        return Fail(Result::DataProcessingError,
                    "The reply is larger than the limit of " + std::to_string(settings.maxReplyBytes) + " bytes");
    }
    if (code != CURLE_OK) {
        const CurlLibrary* curl = CurlLibrary::Get();
        // Prefers the text written for this transfer, then libcurl's general one for the code,
        // then the bare number if the library is not open.
        const std::string detail = curlError_ && curlError_[0] ? std::string(curlError_.get())
                                   : curl                      ? std::string(curl->easy_strerror(code))
                                                               : "libcurl error " + std::to_string(curlCode);
        return Fail(Result::ConnectionError, TrimLine(detail));
    }
    if (status_ >= 400) {
        return Fail(Result::ProtocolError,
                    statusLine_.empty() ? "HTTP error " + std::to_string(status_) : statusLine_);
    }
    result_ = Result::Success;
}

void WebRequest::FinishFetch(const BrowserFetch::Outcome&) {}

#endif

bool WebRequest::TakeBody(std::string_view piece) {
    // The limit itself is allowed: with a limit of 10 and 6 bytes held, a piece of 4 is taken,
    // while one of 5 is refused whole.
    if (reply_.size() + piece.size() > settings.maxReplyBytes) {
        tooLarge_ = true;
        return false;
    }
    reply_.append(piece);
    return true;
}

// Keeps the last status line ("HTTP/1.1 404 Not Found") for the error text.
void WebRequest::TakeHeaderLine(std::string_view line) {
    if (line.size() > 5 && line.substr(0, 5) == "HTTP/") statusLine_ = TrimLine(std::string(line));
}

void WebRequest::Abandon() {
    // Called while the module is being destroyed; clearing the pointer keeps the destructor from
    // calling into it later.
    module_ = nullptr;
    Fail(Result::ConnectionError, "The request was aborted: the engine stopped before it finished");
}

void WebRequest::Fail(Result result, std::string error) {
    // This also makes isDone() true, so a polling caller stops waiting.
    result_ = result;
    error_ = std::move(error);
}

}  // namespace tb
