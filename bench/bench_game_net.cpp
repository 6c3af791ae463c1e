// What posts to a web service cost the frame while they wait for their replies: ten
// checksummed posts in flight (the network module's poll of ten transfers and ten post
// routines checking their request) against the same frame with none.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "AllocationCounter.h"
#include "BenchEngine.h"
#include "TimesReporter.h"
#include "game/net/KelPostServer.h"
#include "platform/net/NetModule.h"

namespace tb {
namespace {

// A made-up secret: the listener below never reads what is sent.
constexpr const char* kBenchSecret = "0123456789abcdef0123456789abcdef";

// A port on 127.0.0.1 that takes connections (the kernel completes them) and never
// answers, so posts to it stay in flight for as long as the benchmark runs.
class SilentListener {
public:
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 64);
    }
    ~SilentListener() { ::close(fd_); }
    std::string Url(int i) const { return "http://127.0.0.1:" + std::to_string(port_) + "/score/" + std::to_string(i); }

private:
    int fd_ = -1;
    int port_ = 0;
};

void BM_FrameWithPostsInFlight(benchmark::State& state) {
    ::setenv("TB_POST_SECRET", kBenchSecret, 1);
    game::KelPostServer::ResetSettings();
    game::KelPostServer::SetDebug(false);
    auto engine = bench::MakeEngine();
    SilentListener listener;
    NetModule* net = NetModule::Get();
    net->defaults.totalTimeoutSeconds = 3600.0f;
    const int posts = static_cast<int>(state.range(0));
    for (int i = 0; i < posts; ++i) {
        game::WWWFormWithChecksum form;
        form.AddField("name", "Bo");
        form.AddField("score", i);
        game::KelPostServer::Post(listener.Url(i), std::move(form));
    }
    // Until every request is connected and sent, so what is timed is the wait.
    for (int i = 0; i < 50; ++i) {
        engine->Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (net->inFlight() != posts) return state.SkipWithError("the posts did not all stay in flight");
    bench::RunFrames(state, *engine);
    state.counters["in flight"] = net->inFlight();
    ::unsetenv("TB_POST_SECRET");
}
BENCHMARK(BM_FrameWithPostsInFlight)->Arg(0)->Arg(10);

}  // namespace
}  // namespace tb

int main(int argc, char** argv) {
    tb::bench::TimesReporter r;
    tb::bench::RunQuietly(argc, argv, r);
    const double none = r.time("BM_FrameWithPostsInFlight/0"), ten = r.time("BM_FrameWithPostsInFlight/10");
    if (none > 0 && ten > 0)
        std::printf("ratio: frame with 10 posts in flight / frame with none = %.1f (%.2f us more a frame)\n",
                    ten / none, (ten - none) / 1000.0);
    benchmark::Shutdown();
    return 0;
}
