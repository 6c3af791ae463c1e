/*
 * Answers loopback clients one at a time on a background thread. The constructor listens before
 * starting it, so clients can connect at once; the destructor joins it before closing the listener
 * it polls.
 */
#include "support/RawTcpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tb::test {
namespace {

int BindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

RawTcpServer::RawTcpServer(std::string reply, bool reset) : reply_(std::move(reply)), reset_(reset) {
    listener_ = BindLoopback(port_);
    ::listen(listener_, 16);
    thread_ = std::thread([this] { Serve(); });
}

RawTcpServer::~RawTcpServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

int RawTcpServer::ClosedPort() {
    int port = 0;
    ::close(BindLoopback(port));
    return port;
}

void RawTcpServer::Serve() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // Times out after 20 ms so that an idle loop rechecks stop_ and the destructor's join can
        // return.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        // Read what the client sent so far (the request head), then answer.
        pollfd c{fd, POLLIN, 0};
        char buffer[4096];
        // Waits at most one second, so a silent client still gets the reply.
        if (::poll(&c, 1, 1000) > 0) (void)::recv(fd, buffer, sizeof buffer, 0);
        (void)::send(fd, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        // Linger on with zero time makes close() send RST instead of FIN.
        if (reset_) {
            linger l{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        }
        ::close(fd);
    }
}

}  // namespace tb::test
