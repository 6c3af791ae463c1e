#pragma once
// A real HTTP (or HTTPS) server on 127.0.0.1 for the web request tests, on a free port
// and a thread of its own. Programs that include this link cpp-httplib and OpenSSL.
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tb::test {

class LocalHttpServer {
public:
    using Routes = std::function<void(httplib::Server&, LocalHttpServer&)>;

    // `routes` registers the handlers before the server starts listening. With `tls` the
    // server speaks HTTPS with a fresh self-signed certificate that nobody trusts.
    explicit LocalHttpServer(const Routes& routes, bool tls = false) {
        if (tls) {
            MakeSelfSigned();
            server_ = std::make_unique<httplib::SSLServer>(cert_, key_);
        } else {
            server_ = std::make_unique<httplib::Server>();
        }
        // More workers than the posts a test sends at once, so that none waits for another.
        server_->new_task_queue = [] { return new httplib::ThreadPool(24); };
        routes(*server_, *this);
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LocalHttpServer() {
        Release();
        server_->stop();
        thread_.join();
        if (cert_) X509_free(cert_);
        if (key_) EVP_PKEY_free(key_);
    }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return std::string(cert_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    // For a handler that must never answer: blocks until the test ends (or Release).
    void HoldUntilReleased() {
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, std::chrono::seconds(20), [this] { return isReleased_; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            isReleased_ = true;
        }
        released_.notify_all();
    }

    // For handlers that answer only once `count` requests have come in (proof that they
    // were in flight at once); false when they did not within a few seconds.
    bool ArriveAndWait(int count) {
        std::unique_lock lock(mutex_);
        ++arrived_;
        released_.notify_all();
        return released_.wait_for(lock, std::chrono::seconds(5), [&] { return arrived_ >= count; });
    }

private:
    void MakeSelfSigned() {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert_), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert_, name);
        X509_sign(cert_, key_, EVP_sha256());
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    X509* cert_ = nullptr;
    EVP_PKEY* key_ = nullptr;
    std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
    int arrived_ = 0;
};

}  // namespace tb::test
