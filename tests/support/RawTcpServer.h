#pragma once
#include <atomic>
#include <string>
#include <thread>

namespace tb::test {

// A TCP server on 127.0.0.1 that answers every connection with fixed bytes, whatever
// was asked, then closes it, with a reset (RST) when asked: what a broken or hostile
// server does, which a real HTTP server library will not.
class RawTcpServer {
public:
    RawTcpServer(std::string reply, bool reset);
    ~RawTcpServer();
    RawTcpServer(const RawTcpServer&) = delete;
    RawTcpServer& operator=(const RawTcpServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // A port on 127.0.0.1 where nothing listens (connections are refused).
    static int ClosedPort();

private:
    void Serve();

    std::string reply_;
    bool reset_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace tb::test
