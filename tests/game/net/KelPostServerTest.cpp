// Checksummed and plain posts against a real web service on 127.0.0.1 that checks the
// method, the headers and the checksum itself: which callback runs, what is logged, and
// whether the post's object stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "PostFixture.h"
#include "game/net/KelPostServer.h"
#include "game/net/KelPostServerNoChksum.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "support/RawTcpServer.h"

namespace tb::game {
namespace {

using tb::test::LocalHttpServer;
using tb::test::RawTcpServer;
using test::kSecret;

// The text parts of a multipart body, in order, as the service rebuilds the canonical
// text from them; the boundary is the body's first line.
std::string CanonicalFromMultipart(const std::string& body) {
    // The first line already carries the leading dashes of a delimiter, so it matches the later
    // delimiters as it stands.
    const std::string boundary = body.substr(0, body.find("\r\n"));
    std::string text;
    // Searching again from one byte further on moves from one delimiter to the next. The closing
    // delimiter has no blank line after it, so the break below ends the walk there.
    for (size_t at = body.find(boundary); at != std::string::npos; at = body.find(boundary, at + 1)) {
        // The 2 skips the line break after the delimiter. The part's headers run from there to the
        // first blank line, and its value starts 4 bytes after that.
        const size_t head = at + boundary.size() + 2, blank = body.find("\r\n\r\n", head);
        if (blank == std::string::npos) break;
        const std::string disposition = body.substr(head, blank - head);
        // File parts are no part of the checksummed text, so they are stepped over here.
        if (disposition.find("filename=") != std::string::npos) continue;
        const size_t name = disposition.find("name=\"") + 6;
        // The line break before the next delimiter belongs to the delimiter and not to the value.
        // The search starts at the value's first byte, so an empty value gives a length of 0.
        const size_t valueEnd = body.find("\r\n" + boundary, blank + 4);
        // Names and values are joined unescaped: the parts name and level of Form() become
        // "name=Bo & Al&level=12".
        text += (text.empty() ? "" : "&") + disposition.substr(name, disposition.find('"', name) - name) + "=" +
                body.substr(blank + 4, valueEnd - blank - 4);
    }
    return text;
}

// The service: every route first checks the request as the real one would.
class Service {
public:
    // Atomic because the server's handlers add to it while the test's own thread reads it.
    std::atomic<int> hits{0};
    // Written by the /plain route alone; the checked routes leave both strings as they are.
    std::string lastContentType, lastChecksum;

    // Runs while the server member is being built. The handlers keep this object and the server by
    // reference, so both must outlive the last request. The replies differ in their "error"
    // member, status or timing, and the tests pick one by its path.
    void Routes(httplib::Server& s, LocalHttpServer& self) {
        // Echoes the text the service rebuilt, so a test can see what was summed. The blanks
        // around the JSON must not hinder parsing, and the log test expects them to be trimmed
        // away.
        Route(s, "/ok", [](const httplib::Request&, httplib::Response& res, const std::string& text) {
            res.set_content("  \n{\"error\":0,\"echo\":\"" + text + "\"}\n\t", "application/json");
        });
        Route(s, "/dropped", Reply(R"({"error":-1000})"));
        Route(s, "/noerror", Reply(R"({"rank":3})"));
        Route(s, "/textual", Reply(R"({"error":"-1000"})"));
        Route(s, "/unreadable", Reply(R"({"error":{"code":1}})"));
        Route(s, "/garbage", Reply("<html>not json at all"));
        Route(s, "/missing", Status(404));
        Route(s, "/broken", Status(500));
        Route(s, "/", Reply(R"({"error":0})"));
        // Sends neither status nor body while it is held, so the post has to end by the fixture's
        // total limit of 1 second; its response code is then 0.
        Route(s, "/silent", [&self](const httplib::Request&, httplib::Response&, const std::string&) {
            self.HoldUntilReleased();
        });
        Route(s, "/huge", [](const httplib::Request&, httplib::Response& res, const std::string&) {
            // 50 MB announced and streamed: the headers go out at once.
            res.set_content_provider(50u << 20, "application/json", [](size_t offset, size_t length,
                                                                      httplib::DataSink& sink) {
                // One block of 65536 bytes serves all the calls, so the 52428800 bytes are never
                // held in memory at once; the whole body would take 800 such writes.
                static const std::string blanks(1 << 16, ' ');
                (void)offset;
                // The smaller of the two lengths keeps the last write from running past the
                // announced size.
                return sink.write(blanks.data(), std::min(length, blanks.size()));
            });
        });
        // The path is a pattern, so /together/0 to /together/9 share this handler. The 10 has to
        // match the number of posts that TenPostsAtOnceEachGetTheirOwnReply sends.
        Route(s, R"(/together/(\d+))", [&self](const httplib::Request&, httplib::Response& res, const std::string& t) {
            self.ArriveAndWait(10);
            res.set_content(R"({"error":0,"got":")" + t + "\"}", "application/json");
        });
        // Registered without Route(), because a plain post carries no checksum and would be
        // refused with 403. It records the two headers for the test and echoes the raw, still
        // encoded body.
        s.Post("/plain", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            lastContentType = req.get_header_value("Content-Type");
            lastChecksum = req.get_header_value("Kelchksum");
            res.set_content(R"({"error":-1000,"plain":")" + req.body + "\"}", "application/json");
        });
    }

private:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&, const std::string& text)>;

    // The body is captured by value, since the handler lives on long after this call has returned.
    static Handler Reply(std::string body) {
        return [body](const httplib::Request&, httplib::Response& res, const std::string&) {
            res.set_content(body, "application/json");
        };
    }
    static Handler Status(int status) {
        return [status](const httplib::Request&, httplib::Response& res, const std::string&) { res.status = status; };
    }

    // Only POST is routed; a wrong content type or checksum is refused with 403.
    void Route(httplib::Server& s, const std::string& path, Handler handler) {
        s.Post(path, [this, handler](const httplib::Request& req, httplib::Response& res) {
            // Counted before the check, so a refused request counts as well. A count of 0
            // therefore shows that no request reached a route at all.
            ++hits;
            // The content type is application/json for both kinds of body, so the body itself has
            // to tell them apart: a multipart one begins with the dashes of its first delimiter.
            const bool multipart = req.body.rfind("--", 0) == 0;
            const std::string text = multipart ? CanonicalFromMultipart(req.body) : test::CanonicalFromFormBody(req.body);
            // The expected checksum is the MD5 of the decoded text with the secret directly after
            // it, so for Form() it covers "name=Bo & Al&level=12" followed by the secret. A
            // mistake in order, escaping or secret gives 403, which reaches the test as a failure
            // and not as a reply.
            if (req.get_header_value("Content-Type") != "application/json" ||
                req.get_header_value("Kelchksum") != test::ServiceMd5(text + kSecret)) {
                res.status = 403;
                return;
            }
            handler(req, res, text);
        });
    }
};

// What the callbacks of one post left behind. The calls are counted rather than flagged, so a
// callback that runs twice, or both running, shows up in the test.
struct Outcome {
    int successes = 0, failures = 0;
    nlohmann::json reply;
    WebRequest::Result result = WebRequest::Result::InProgress;
    std::string error;
    long status = 0;
    int formLevel = 0;
};

class KelPostServerTest : public test::PostFixture {
protected:
    // The blank and the ampersand in the name are escaped on the way, so the checksum agrees only
    // if both sides sum the unescaped text.
    WWWFormWithChecksum Form() {
        WWWFormWithChecksum form;
        form.AddField("name", "Bo & Al");
        form.AddField("level", 12);
        return form;
    }

    // Posts and keeps a handle on the post's object (named from the address).
    Ref<GameObject> Post(const std::string& url, Outcome& o, WWWFormWithChecksum form) {
        // Both callbacks write into the caller's Outcome by reference, so it must stay alive and
        // in place until the post has ended. Each also reads "level" from the form it is handed,
        // which shows that the form comes back with its fields.
        KelPostServer::Post(
            url, std::move(form),
            [&o](const nlohmann::json& reply, const WebRequest& request, const WWWFormWithChecksum& f) {
                ++o.successes;
                o.reply = reply;
                o.result = request.result();
                o.formLevel = f.GetFieldIntValue("level");
            },
            [&o](const WebRequest& request, const WWWFormWithChecksum& f) {
                ++o.failures;
                o.result = request.result();
                o.error = request.error();
                o.status = request.responseCode();
                o.formLevel = f.GetFieldIntValue("level");
            });
        // The object is looked up by name straight after the call, before a frame has run. The
        // handle turns false once the object is gone, and the tests use that to tell whether it
        // stayed.
        return GameObject::Find("Post " + KelPostServer::LastPathPiece(url));
    }
    Ref<GameObject> Post(const std::string& url, Outcome& o) { return Post(url, o, Form()); }

    // Until a callback ran or the object went, then a little longer: nothing more may come.
    void Settle(const Outcome& o, const Ref<GameObject>& post) {
        // Waiting for a callback alone would not do: a reply such as the one from /dropped runs
        // neither callback, and only the object's going shows that the post is over.
        ASSERT_TRUE(RunUntil([&] { return o.successes + o.failures > 0 || !post; })) << "the post never ended";
        RunFor(0.1);
    }

    // Must be declared before the server: members are destroyed in reverse order, so the server
    // goes first and its handlers never use a destroyed service.
    Service service;
    LocalHttpServer server{[this](httplib::Server& s, LocalHttpServer& self) { service.Routes(s, self); }};
};

TEST_F(KelPostServerTest, AReplyGoesToSuccessActionAndTheObjectGoes) {
    Outcome o;
    Ref<GameObject> post = Post(server.Url("/ok"), o);
    ASSERT_TRUE(post);
    EXPECT_EQ(post->name(), "Post ok");
    Settle(o, post);
    EXPECT_EQ(o.successes, 1);
    EXPECT_EQ(o.failures, 0);
    EXPECT_EQ(o.reply, nlohmann::json::parse(R"({"error":0,"echo":"name=Bo & Al&level=12"})"));
    EXPECT_EQ(o.formLevel, 12);
    EXPECT_FALSE(post);
}

// The number -1000 and the text "-1000" both hold the reply back silently, while a missing member
// lets it through. An "error" that is an object, or a body that is not JSON, is held back with a
// warning. None of these counts as a failure, since the request itself succeeded.
TEST_F(KelPostServerTest, TheServiceErrorMemberDecidesWhetherTheReplyIsHandedOn) {
    struct Case {
        const char* path;
        int successes;
        bool parseLogged;
    };
    const Case cases[] = {
        {"/dropped", 0, false}, {"/noerror", 1, false},  {"/textual", 0, false},
        {"/unreadable", 0, true}, {"/garbage", 0, true},
    };
    for (const Case& c : cases) {
        // Without this, the warning of one case would still be found in the next.
        log.Clear();
        Outcome o;
        Ref<GameObject> post = Post(server.Url(c.path), o);
        Settle(o, post);
        EXPECT_EQ(o.successes, c.successes) << c.path;
        EXPECT_EQ(o.failures, 0) << c.path;
        EXPECT_FALSE(post) << c.path << ": a reply, handed on or not, ends the post";
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Could not parse json:"), c.parseLogged) << c.path;
    }
    // Works because /garbage is the last case and the log is cleared only at the start of a pass,
    // so its lines are still there.
    EXPECT_TRUE(log.Contains("Could not parse json:<html>not json at all err:"));
}

TEST_F(KelPostServerTest, EveryFailureGoesOnceToFailActionAndTheObjectStays) {
    struct Case {
        std::string url;
        WebRequest::Result result;
        long status;
    };
    // Announces 100 bytes but sends 9. The status line has arrived by then, which is why the case
    // expects a connection error together with status 200.
    RawTcpServer reset("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"error\":", true);
    // 2000 bytes without a status line, so no response code can be read and the case expects 0.
    RawTcpServer garbage(std::string(2000, '\x07'), false);
    const Case cases[] = {
        {server.Url("/missing"), WebRequest::Result::ProtocolError, 404},
        {server.Url("/broken"), WebRequest::Result::ProtocolError, 500},
        {"http://127.0.0.1:" + std::to_string(RawTcpServer::ClosedPort()) + "/refused",
         WebRequest::Result::ConnectionError, 0},
        {reset.Url("/reset"), WebRequest::Result::ConnectionError, 200},
        {garbage.Url("/garbage"), WebRequest::Result::ConnectionError, 0},
        {server.Url("/silent"), WebRequest::Result::ConnectionError, 0},
        {server.Url("/huge"), WebRequest::Result::DataProcessingError, 200},
    };
    for (const Case& c : cases) {
        Outcome o;
        Ref<GameObject> post = Post(c.url, o);
        Settle(o, post);
        EXPECT_EQ(o.failures, 1) << c.url;
        EXPECT_EQ(o.successes, 0) << c.url;
        EXPECT_EQ(o.result, c.result) << c.url << ": " << o.error;
        EXPECT_EQ(o.status, c.status) << c.url;
        EXPECT_EQ(o.formLevel, 12);
        EXPECT_TRUE(post) << c.url << ": a failed post's object stays";
        // The log is not cleared between cases; the address in the line ties it to its own post.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "<color=#DD0000>KelPOSTServer->Post: " + c.url + "</color>"))
            << c.url;
    }
}

// Nothing follows the last slash, so the piece added after "Post " is empty and the blank stays at
// the end of the name.
TEST_F(KelPostServerTest, AnAddressEndingInASlashNamesTheObjectPostAndABlank) {
    Outcome o;
    Ref<GameObject> post = Post(server.Url("/"), o);
    ASSERT_TRUE(post);
    EXPECT_EQ(post->name(), "Post ");
    Settle(o, post);
    EXPECT_EQ(o.successes, 1);
}

TEST_F(KelPostServerTest, TenPostsAtOnceEachGetTheirOwnReply) {
    // The replies wait for one another, so the fixture's 1 second could cut a post short on a slow
    // machine.
    NetModule::Find()->defaults.totalTimeoutSeconds = 10.0f;
    // Sized once, before the first post: the callbacks keep references to the elements, and
    // growing the vector could move them.
    std::vector<Outcome> outcomes(10);
    for (int i = 0; i < 10; ++i) {
        WWWFormWithChecksum form;
        form.AddField("n", i);
        Post(server.Url("/together/" + std::to_string(i)), outcomes[static_cast<size_t>(i)], std::move(form));
    }
    ASSERT_TRUE(RunUntil([&] {
        for (const Outcome& o : outcomes)
            if (o.successes + o.failures == 0) return false;
        return true;
    }));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(outcomes[static_cast<size_t>(i)].successes, 1);
        // Post 3 must read "n=3"; a reply handed to the wrong callback would show another number.
        EXPECT_EQ(outcomes[static_cast<size_t>(i)].reply["got"], "n=" + std::to_string(i));
    }
}

TEST_F(KelPostServerTest, DevelopmentBuildsLogEachPostAndItsReplyWordForWord) {
    Outcome ok, missing;
    Settle(ok, Post(server.Url("/ok"), ok));
    Settle(missing, Post(server.Url("/missing"), missing));
    std::vector<std::string> lines;
    for (const auto& l : log.lines()) lines.push_back(l.text);
    const std::string ok_ = server.Url("/ok"), missing_ = server.Url("/missing");
    // Comparing the whole list also fixes the order and rules out extra lines. The form appears in
    // its unescaped text, and the blanks that /ok puts around its JSON are gone.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "<color=#3355DD>KelPOSTServer->Post: " + ok_ + "</color>\n\n",
                         "<color=#00DD00>KelPOSTServer->Result from " + ok_ +
                             "?name=Bo & Al&level=12</color>: \n\n{\"error\":0,\"echo\":\"name=Bo & Al&level=12\"}\n",
                         "<color=#3355DD>KelPOSTServer->Post: " + missing_ + "</color>\n\n",
                         "<color=#DD0000>KelPOSTServer->Post: " + missing_ +
                             "</color>?name=Bo & Al&level=12\nFailed with error:HTTP/1.1 404 Not Found",
                     }));
}

TEST_F(KelPostServerTest, ReleaseBuildsLogNothingForASuccessAndTheRedLineForAFailure) {
    // Stands in for a release build, whatever kind of build the tests are.
    KelPostServer::SetDebug(false);
    Outcome ok, missing;
    Settle(ok, Post(server.Url("/ok"), ok));
    EXPECT_EQ(ok.successes, 1);
    EXPECT_TRUE(log.lines().empty());
    Settle(missing, Post(server.Url("/missing"), missing));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "<color=#DD0000>KelPOSTServer->Post: " + server.Url("/missing") +
                                       "</color>?name=Bo & Al&level=12\nFailed with error:HTTP/1.1 404 Not Found");
}

TEST_F(KelPostServerTest, WithoutAValidSecretNothingIsSentAndFailActionSaysWhy) {
    // The null case removes the variable; the other has the right length but upper-case digits,
    // which makes it malformed.
    for (const char* secret : {static_cast<const char*>(nullptr), "00112233445566778899AABBCCDDEEFF"}) {
        if (secret) {
            ::setenv("TB_POST_SECRET", secret, 1);
        } else {
            ::unsetenv("TB_POST_SECRET");
        }
        // The settings were already read during SetUp, so a changed environment counts only after
        // this.
        KelPostServer::ResetSettings();
        log.Clear();
        Outcome o;
        Ref<GameObject> post = Post(server.Url("/ok"), o);
        engine->Frame();  // the post starts, and fails there and then
        EXPECT_EQ(o.failures, 1);
        EXPECT_EQ(o.result, WebRequest::Result::ConnectionError);
        EXPECT_EQ(o.error.rfind("not sent: ", 0), 0u) << o.error;
        EXPECT_NE(o.error.find("TB_POST_SECRET"), std::string::npos) << o.error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed with error:not sent: "));
        // The fixture's closing check looks for kSecret, which is in lower case, so the refused
        // value needs a check of its own.
        if (secret) {
            EXPECT_FALSE(log.Contains(secret));
        }
        RunFor(0.05);
        EXPECT_TRUE(post);
        EXPECT_EQ(o.failures + o.successes, 1);
    }
    EXPECT_EQ(service.hits, 0);
}

TEST_F(KelPostServerTest, ABinaryPartIsSentButLeftOutOfTheChecksum) {
    WWWFormWithChecksum form = Form();
    // The zero byte and the ampersand would upset a checksum or a length that treated the data as
    // text.
    form.AddBindaryData("shot", {0x89, 'P', 'N', 'G', 0, '&'}, "shot.png", "image/png");
    Outcome o;
    Settle(o, Post(server.Url("/ok"), o, std::move(form)));
    EXPECT_EQ(o.successes, 1) << "the service accepted the checksum over the text fields alone";
    EXPECT_EQ(o.reply["echo"], "name=Bo & Al&level=12");
}

// Inherits the service, the server and the log checks; its posts go through KelPostServerNoChksum
// with a form that has no checksum.
class KelPostServerNoChksumTest : public KelPostServerTest {
protected:
    struct PlainOutcome {
        int successes = 0, failures = 0;
        nlohmann::json reply;
    };
    Ref<GameObject> PostPlain(const std::string& url, PlainOutcome& o) {
        WWWForm form;
        form.AddField("name", "Bo & Al");
        KelPostServerNoChksum::Post(
            url, std::move(form),
            [&o](const nlohmann::json& reply, const WebRequest&, const WWWForm&) {
                ++o.successes;
                o.reply = reply;
            },
            [&o](const WebRequest&, const WWWForm&) { ++o.failures; });
        // The plain post names its object "Post" with no path piece, so two running at once could
        // not be told apart by this lookup.
        return GameObject::Find("Post");
    }
};

TEST_F(KelPostServerNoChksumTest, SendsTheFormAsItIsAndHandsOnEveryReply) {
    PlainOutcome o;
    Ref<GameObject> post = PostPlain(server.Url("/plain"), o);
    ASSERT_TRUE(post);
    EXPECT_EQ(post->name(), "Post");
    ASSERT_TRUE(RunUntil([&] { return !post; }));
    EXPECT_EQ(o.successes, 1) << "even with error -1000";
    // The service echoes the body undecoded, so the escapes are visible: a blank is sent as +, and
    // the ampersand as %26.
    EXPECT_EQ(o.reply["plain"], "name=Bo+%26+Al");
    EXPECT_EQ(service.lastContentType, "application/x-www-form-urlencoded");
    // An absent header reads as an empty string.
    EXPECT_EQ(service.lastChecksum, "");
    const std::string url = server.Url("/plain");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "<color=#000055>KelPOSTServer->Post: " + url + "</color>\n\n");
    EXPECT_EQ(log.lines()[1].text, "<color=#005500>KelPOSTServer->Result from " + url +
                                       "</color>: \n\n{\"error\":-1000,\"plain\":\"name=Bo+%26+Al\"}\n");
}

// No route matches /nowhere, so the server itself answers 404. The plain post's line uses #770000
// instead of #DD0000 and leaves out the form's text.
TEST_F(KelPostServerNoChksumTest, AFailureIsLoggedInItsOwnRedAndTheObjectStays) {
    KelPostServer::SetDebug(false);
    PlainOutcome o;
    Ref<GameObject> post = PostPlain(server.Url("/nowhere"), o);
    ASSERT_TRUE(RunUntil([&] { return o.failures > 0; }));
    RunFor(0.05);
    EXPECT_EQ(o.failures, 1);
    EXPECT_EQ(o.successes, 0);
    EXPECT_TRUE(post);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "<color=#770000>KelPOSTServer->Post: " + server.Url("/nowhere") +
                                       "</color>\nFailed with error:HTTP/1.1 404 Not Found");
}

}  // namespace
}  // namespace tb::game
