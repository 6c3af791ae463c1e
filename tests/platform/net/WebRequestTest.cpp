// Web requests against real servers on 127.0.0.1: what arrives, what comes back, and
// every way a server can fail a request, each ending in exactly one result.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "platform/net/NetModule.h"
#include "platform/net/WWWForm.h"
#include "platform/net/WebRequest.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/RawTcpServer.h"
#include "support/RealTimeFrames.h"

namespace tb {
namespace {

using Result = WebRequest::Result;
using test::LocalHttpServer;
using test::RawTcpServer;

constexpr size_t kFiftyMegabytes = 50u * 1024u * 1024u;

// Shared by the plain server and the TLS one, so a case that differs only in its connection meets
// the same replies. The self argument lets a handler hold its answer or wait for other requests.
void Routes(httplib::Server& s, LocalHttpServer& self) {
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        // The fields keep a fixed order between the bars: content type, probe, injection mark,
        // body. A missing header leaves its field empty.
        res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Probe") + "|" +
                            (req.has_header("Injected") ? "injected" : "") + "|" + req.body,
                        "text/plain");
    });
    s.Post("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such page", "text/plain");
    });
    s.Post("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    s.Post("/silent", [&self](const httplib::Request&, httplib::Response& res) {
        // Keeps the reply back, so a client that sets a time limit runs into it.
        self.HoldUntilReleased();
        res.set_content("late", "text/plain");
    });
    // Announced and streamed, so the headers go out at once.
    s.Post("/huge", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(kFiftyMegabytes, "text/plain", [](size_t, size_t length, httplib::DataSink& sink) {
            static const std::string chunk(1 << 16, 'x');
            // The library calls this again until the announced size is sent, and length is what
            // remains, so the smaller of the two keeps the last write from going past it.
            return sink.write(chunk.data(), std::min(length, chunk.size()));
        });
    });
    // The same size, in chunks, so the size is not known before the reply is read.
    s.Post("/huge-chunked", [](const httplib::Request&, httplib::Response& res) {
        // The count lives inside the lambda, which is why it is mutable. With no announced length,
        // the handler itself must know when 50 chunks of 1 MB have gone and end the reply.
        res.set_chunked_content_provider("text/plain", [sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
            static const std::string chunk(1 << 20, 'x');
            if (sent >= kFiftyMegabytes) {
                sink.done();
                return true;
            }
            sent += chunk.size();
            return sink.write(chunk.data(), chunk.size());
        });
    });
    s.Post(R"(/together/(\d+))", [&self](const httplib::Request& req, httplib::Response& res) {
        // Holds each request until ten have arrived, so the word "together" shows that all of them
        // were open at the same time.
        const bool all = self.ArriveAndWait(10);
        res.set_content(std::string(all ? "together " : "alone ") + req.matches[1].str(), "text/plain");
    });
}

class WebRequestTest : public test::EngineFixture {
protected:
    // The defaults belong to the engine's module, so the engine must exist first, and they must be
    // set before a request is made because it takes its limits when constructed. One second in
    // total keeps the silent server's case short.
    void SetUp() override {
        EngineFixture::SetUp();
        NetModule* net = NetModule::Get();
        net->defaults.connectTimeoutSeconds = 2.0f;
        net->defaults.totalTimeoutSeconds = 1.0f;
    }

    // The caller has to keep the returned pointer, since destroying the request drops it.
    std::unique_ptr<WebRequest> Send(const std::string& url, const std::string& body = "a=1") {
        auto r = std::make_unique<WebRequest>(url, body, "application/x-www-form-urlencoded");
        r->SendWebRequest();
        return r;
    }

    // Runs frames until the request is done; fails the test if that takes seconds.
    void Finish(const WebRequest& r) {
        ASSERT_TRUE(test::RunFramesUntil(*engine, [&] { return r.isDone(); })) << r.url();
    }

    LocalHttpServer server{Routes};
};

TEST_F(WebRequestTest, PostsTheBodyAndHeadersAndReadsTheReply) {
    auto r = std::make_unique<WebRequest>(server.Url("/echo"), "name=Bo&level=12", "text/plain");
    // Replaces the type given to the constructor; the echoed reply shows only this one.
    ASSERT_TRUE(r->SetRequestHeader("Content-Type", "application/json"));
    ASSERT_TRUE(r->SetRequestHeader("X-Probe", "seen"));
    r->SendWebRequest();
    EXPECT_FALSE(r->SetRequestHeader("X-Probe", "too late")) << "the request has gone";
    Finish(*r);
    EXPECT_EQ(r->result(), Result::Success);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "application/json|seen||name=Bo&level=12");
    EXPECT_EQ(r->error(), "");
}

TEST_F(WebRequestTest, RefusesHeadersThatWouldWriteHeadersOfTheirOwn) {
    auto r = std::make_unique<WebRequest>(server.Url("/echo"), "", "text/plain");
    EXPECT_FALSE(r->SetRequestHeader("X-Probe", "a\r\nInjected: 1"));
    EXPECT_FALSE(r->SetRequestHeader("Injected: 1\r\nX", "a"));
    EXPECT_FALSE(r->SetRequestHeader("", "a"));
    r->SendWebRequest();
    Finish(*r);
    // The type from the constructor and three empty fields: the refused headers left nothing
    // behind, and the request itself still went out.
    EXPECT_EQ(r->text(), "text/plain|||");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused the header"));
}

TEST_F(WebRequestTest, AFrameNeverWaitsForTheServer) {
    auto r = Send(server.Url("/silent"));
    // Both frames return although the server is holding its reply, and the request stays counted
    // as in flight.
    engine->Frame();
    engine->Frame();
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(NetModule::Find()->inFlight(), 1);
}

// The name selects the server or route and also becomes the test's name. An empty error fragment
// matches whatever the message says, since searching for an empty string succeeds at once.
struct FailureCase {
    const char* name;
    Result result;
    long status;
    const char* errorFragment;
};
// GoogleTest finds this by its name and shows the case by it; otherwise it would print the raw
// bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes from WithParamInterface because the fixture already derives from a test
// class, and TestWithParam would add a second one.
class WebRequestFailureTest : public WebRequestTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    // Each case's server, made only for the cases that need one.
    std::string UrlFor(const std::string& name) {
        // Names with a special server are dealt with first; whatever is left is taken as a route,
        // so "missing" becomes /missing.
        if (name == "refused") return "http://127.0.0.1:" + std::to_string(RawTcpServer::ClosedPort()) + "/x";
        if (name == "reset mid-reply") {
            // The head promises 1000 bytes but only nine follow before the connection breaks, so
            // the status 200 is known and the request still fails.
            raw = std::make_unique<RawTcpServer>("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{\"error\":", true);
            return raw->Url("/x");
        }
        if (name == "garbage instead of HTTP") {
            // The length is given so that the zero byte does not cut the string short.
            raw = std::make_unique<RawTcpServer>(std::string("\x01\xff garbage \x00\x13", 14) + std::string(3000, '#'),
                                                 false);
            return raw->Url("/x");
        }
        if (name == "certificate nobody trusts") {
            // Serves the same /echo route, so the certificate is what makes this request fail.
            tls = std::make_unique<LocalHttpServer>(Routes, true);
            return tls->Url("/echo");
        }
        if (name == "not http") return "file:///etc/passwd";
        return server.Url("/" + name);
    }

    // Held by the fixture so that the server is still there after UrlFor returns and while the
    // request runs.
    std::unique_ptr<RawTcpServer> raw;
    std::unique_ptr<LocalHttpServer> tls;
};

TEST_P(WebRequestFailureTest, EndsOnceWithItsKind) {
    const FailureCase& c = GetParam();
    auto r = Send(UrlFor(c.name));
    Finish(*r);
    EXPECT_EQ(r->result(), c.result) << ToString(r->result()) << ": " << r->error();
    // Stays 0 where no HTTP status was read, and keeps the received status when the failure came
    // later.
    EXPECT_EQ(r->responseCode(), c.status);
    EXPECT_NE(r->error().find(c.errorFragment), std::string::npos) << r->error();
    // Holds for the oversized replies too: what is kept never exceeds the limit, however much the
    // server sends.
    EXPECT_LE(r->text().size(), r->settings.maxReplyBytes);
    EXPECT_EQ(NetModule::Find()->inFlight(), 0);
}

// The two huge routes fail by different paths: one announces its size up front, the other is found
// too large only as its chunks are counted. The fragment "onnect" fits the word with a capital or
// a small first letter.
INSTANTIATE_TEST_SUITE_P(
    Servers, WebRequestFailureTest,
    ::testing::Values(FailureCase{"missing", Result::ProtocolError, 404, "404 Not Found"},
                      FailureCase{"broken", Result::ProtocolError, 500, "500"},
                      FailureCase{"refused", Result::ConnectionError, 0, "onnect"},
                      FailureCase{"silent", Result::ConnectionError, 0, "timed out"},
                      FailureCase{"reset mid-reply", Result::ConnectionError, 200, ""},
                      FailureCase{"garbage instead of HTTP", Result::ConnectionError, 0, ""},
                      FailureCase{"huge", Result::DataProcessingError, 200, "larger than the limit of 4194304 bytes"},
                      FailureCase{"huge-chunked", Result::DataProcessingError, 200, "larger than the limit"},
                      FailureCase{"certificate nobody trusts", Result::ConnectionError, 0, "certificate"},
                      FailureCase{"not http", Result::ConnectionError, 0, ""}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores here, so "reset mid-reply" turns
        // into reset_mid_reply. Two cases must not end up with the same name.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(WebRequestTest, TenAtOnceEachGetTheirOwnReply) {
    // Raised before the requests are made, because each reply waits for the last of the ten to
    // arrive and the fixture's one second could run out.
    NetModule::Find()->defaults.totalTimeoutSeconds = 10.0f;
    std::vector<std::unique_ptr<WebRequest>> requests;
    for (int i = 0; i < 10; ++i) requests.push_back(Send(server.Url("/together/" + std::to_string(i))));
    ASSERT_TRUE(test::RunFramesUntil(*engine, [&] {
        for (auto& r : requests)
            if (!r->isDone()) return false;
        return true;
    }));
    // The number in each path comes back in its reply, so a mix-up between requests would show.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(requests[i]->text(), "together " + std::to_string(i));
}

TEST_F(WebRequestTest, ItsOwnLimitsAreTakenFromTheModuleAndMayBeChangedBeforeSending) {
    auto r = std::make_unique<WebRequest>(server.Url("/huge-chunked"), "", "text/plain");
    EXPECT_EQ(r->settings.totalTimeoutSeconds, 1.0f);
    r->settings.maxReplyBytes = 1000;
    // More time than the fixture allows, so that the size limit is what ends the request and not
    // the clock.
    r->settings.totalTimeoutSeconds = 5.0f;
    r->SendWebRequest();
    Finish(*r);
    EXPECT_EQ(r->error(), "The reply is larger than the limit of 1000 bytes");
}

TEST_F(WebRequestTest, ARequestDroppedOrOutlivingItsEngineIsAbortedCleanly) {
    auto dropped = Send(server.Url("/silent"));
    auto outliving = Send(server.Url("/silent"));
    engine->Frame();
    // The request leaves the count as soon as it is destroyed, without another frame.
    dropped.reset();
    EXPECT_EQ(NetModule::Find()->inFlight(), 1);
    // The other request outlives the engine that carried it, and must still end with a result its
    // holder can read.
    engine.reset();
    EXPECT_TRUE(outliving->isDone());
    EXPECT_EQ(outliving->result(), Result::ConnectionError);
    EXPECT_NE(outliving->error().find("engine stopped"), std::string::npos);
}

TEST_F(WebRequestTest, WithoutAnEngineItFailsAtOnce) {
    engine.reset();
    WebRequest r(server.Url("/echo"), "", "text/plain");
    r.SendWebRequest();
    // No frame can run without an engine, so the result has to be there when SendWebRequest
    // returns.
    EXPECT_TRUE(r.isDone());
    EXPECT_EQ(r.result(), Result::ConnectionError);
}

TEST_F(WebRequestTest, ARefusedRequestIsDoneWithoutGoingOut) {
    // Atomic because the handler runs on the server's thread, and declared before the server so
    // that it outlives the handler that counts in it.
    std::atomic<int> hits{0};
    auto counted = std::make_unique<LocalHttpServer>([&](httplib::Server& s, LocalHttpServer&) {
        s.Post("/count", [&](const httplib::Request&, httplib::Response&) { ++hits; });
    });
    WebRequest r(counted->Url("/count"), "", "text/plain");
    r.Refuse(Result::ConnectionError, "not sent: no secret");
    r.SendWebRequest();
    // Leaves a moment of real time in which a request sent by mistake would reach the server and
    // be counted.
    test::RunFramesFor(*engine, 0.05);
    EXPECT_EQ(r.result(), Result::ConnectionError);
    EXPECT_EQ(r.error(), "not sent: no secret");
    EXPECT_EQ(hits, 0);
}

}  // namespace
}  // namespace tb
