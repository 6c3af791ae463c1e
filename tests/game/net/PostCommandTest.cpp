// "towerbird --post" run as a person would, against a service on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PostFixture.h"
#include "support/GameBinary.h"
#include "platform/core/Application.h"
#include "support/TempDir.h"

namespace tb::game {
namespace {

using tb::test::LocalHttpServer;

// Starts the game as a process of its own, so no engine runs here. The test steers it through
// arguments and the environment, and sees only its exit code and output.
class PostCommandTest : public ::testing::Test {
protected:
    // The child process inherits the variable, so the secret need not appear among the arguments.
    void SetUp() override { ::setenv("TB_POST_SECRET", test::kSecret, 1); }
    void TearDown() override { ::unsetenv("TB_POST_SECRET"); }

    int Run(const std::string& args, std::string& output) {
        // The fresh data directory keeps the run away from a secret file or other data of the
        // person running the tests.
        return tb::test::RunGameBinary("--data-dir " + data.path().string() + " " + args, output);
    }

    tb::test::TempDir data;
    LocalHttpServer server{[](httplib::Server& s, LocalHttpServer&) {
        s.Post("/score", [](const httplib::Request& req, httplib::Response& res) {
            const std::string text = test::CanonicalFromFormBody(req.body);
            // The same sum as the game's: the decoded text, then the secret.
            if (req.get_header_value("Kelchksum") != test::ServiceMd5(text + test::kSecret)) {
                res.status = 403;
                return;
            }
            res.set_content("{\"error\":0,\"seen\":\"" + text + "\"}", "application/json");
        });
    }};
};

TEST_F(PostCommandTest, PrintsTheReplyOfAChecksummedPost) {
    std::string out;
    EXPECT_EQ(Run("--post " + server.Url("/score") + " name=Bo level=12 'note=a b&c'", out), 0) << out;
    // The quoted argument arrives as one field, with its blank and ampersand intact after
    // decoding.
    EXPECT_NE(out.find(R"({"error":0,"seen":"name=Bo&level=12&note=a b&c"})"), std::string::npos) << out;
    EXPECT_EQ(out.find(test::kSecret), std::string::npos);
}

TEST_F(PostCommandTest, LogsThePostAndItsReplyInDevelopmentBuildsOrWithDev) {
    const std::string url = server.Url("/score");
    for (const bool dev : {false, true}) {
        std::string out;
        EXPECT_EQ(Run(std::string(dev ? "--dev " : "") + "--post " + url + " a=1", out), 0) << out;
        // Asks the test's own build, so the game binary must be of the same kind for the run
        // without --dev to agree.
        const bool logged = dev || Application::isDebugBuild();
        EXPECT_EQ(out.find("<color=#3355DD>KelPOSTServer->Post: " + url + "</color>") != std::string::npos, logged)
            << out;
        EXPECT_EQ(out.find("<color=#00DD00>KelPOSTServer->Result from " + url + "?a=1</color>") != std::string::npos,
                  logged)
            << out;
    }
}

TEST_F(PostCommandTest, SaysWhyAndExitsNonZeroOnFailure) {
    struct Case {
        std::string args;
        int code;
        const char* says;
    };
    // Exit code 1 means that the post was tried and failed, 2 that the arguments could not be
    // used.
    const Case cases[] = {
        {"--post " + server.Url("/elsewhere") + " a=1", 1, "post failed (ProtocolError): HTTP/1.1 404 Not Found"},
        {"--post " + server.Url("/score") + " novalue", 2, "not a field (name=value): novalue"},
        {"--post", 2, "--post takes an address"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(Run(c.args, out), c.code) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
    ::unsetenv("TB_POST_SECRET");
    // With the variable gone and no secret file in the data directory, the post fails before
    // sending, which also gives 1.
    std::string out;
    EXPECT_EQ(Run("--post " + server.Url("/score") + " a=1", out), 1);
    EXPECT_NE(out.find("not sent: no shared secret is set"), std::string::npos) << out;
}

}  // namespace
}  // namespace tb::game
