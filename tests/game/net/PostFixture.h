#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/net/KelPostServer.h"
#include "platform/net/NetModule.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/OpenSslMd5.h"
#include "support/RealTimeFrames.h"

namespace tb::game::test {

// A made-up secret for the tests' own service; it must never reach the log.
inline constexpr const char* kSecret = "00112233445566778899aabbccddeeff";

// The service checks a form's checksum with MD5 as OpenSSL computes it.
inline std::string ServiceMd5(const std::string& text) { return tb::test::OpenSslMd5(text); }

// The canonical text as the service rebuilds it from a URL-encoded body, in order.
inline std::string CanonicalFromFormBody(const std::string& body) {
    std::string text;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t eq = pair.find('=');
        if (!text.empty()) text += "&";
        text += httplib::detail::decode_url(pair.substr(0, eq), true) + "=" +
                httplib::detail::decode_url(eq == std::string::npos ? "" : pair.substr(eq + 1), true);
        start = end + 1;
    }
    return text;
}

// A headless engine with the secret set in the environment, short request limits, and
// the post server's settings read afresh. Every test also checks that the secret
// never reached the log.
class PostFixture : public tb::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ::setenv("TB_POST_SECRET", kSecret, 1);
        KelPostServer::ResetSettings();
        KelPostServer::SetDebug(true);
        NetModule* net = NetModule::Get();
        net->defaults.connectTimeoutSeconds = 2.0f;
        net->defaults.totalTimeoutSeconds = 1.0f;
    }
    void TearDown() override {
        for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
        ::unsetenv("TB_POST_SECRET");
        KelPostServer::ResetSettings();
        EngineFixture::TearDown();
    }

    bool RunUntil(const std::function<bool()>& done, double seconds = 5.0) {
        return tb::test::RunFramesUntil(*engine, done, seconds);
    }
    void RunFor(double seconds) { tb::test::RunFramesFor(*engine, seconds); }
};

}  // namespace tb::game::test
