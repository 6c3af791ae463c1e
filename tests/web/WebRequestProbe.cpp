// Web requests through the browser's fetch, in a real browser: the page is served with a
// few answering addresses on 127.0.0.1 (page_test.py), and this program sends one request
// to each through WebRequest, as the game does, then prints one line per request and
// "probe done". The form carries an MD5 checksum of its body, which the server checks.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/net/Md5.h"
#include "platform/net/WWWForm.h"
#include "platform/net/WebRequest.h"

namespace {

using tb::WebRequest;

struct Probe {
    std::unique_ptr<tb::Engine> engine;
    std::vector<std::pair<std::string, std::unique_ptr<WebRequest>>> requests;
    int frames = 0;
};

// The page's origin, and ?closed=PORT: a port on 127.0.0.1 where nothing listens.
EM_JS(void, tb_probe_origin, (char* out, int size), { stringToUTF8(location.origin, out, size); });
EM_JS(int, tb_probe_closed_port, (), { return Number(new URLSearchParams(location.search).get("closed")) || 0; });

std::string Origin() {
    char text[256] = {};
    tb_probe_origin(text, sizeof text);
    return text;
}

void Send(Probe& probe, const std::string& name, std::unique_ptr<WebRequest> request) {
    request->SendWebRequest();
    probe.requests.emplace_back(name, std::move(request));
}

std::unique_ptr<WebRequest> Plain(const std::string& url) {
    return std::make_unique<WebRequest>(url, "a=1", "application/x-www-form-urlencoded");
}

void Start(Probe& probe) {
    const std::string base = Origin() + "/post/";
    tb::WWWForm form;
    form.AddField("name", "Bo & Al");
    form.AddField("level", "12");
    form.AddField("word", "\xc3\xa9t\xc3\xa9");
    auto echo = WebRequest::Post(base + "echo", form);
    echo->SetRequestHeader("Kelchksum", tb::Md5::HexDigest(form.data()));
    Send(probe, "echo", std::move(echo));
    Send(probe, "missing", Plain(base + "missing"));
    Send(probe, "announced-huge", Plain(base + "announced-huge"));
    Send(probe, "streamed-huge", Plain(base + "streamed-huge"));
    Send(probe, "redirect", Plain(base + "redirect"));
    auto slow = Plain(base + "slow");
    slow->settings.totalTimeoutSeconds = 1.0f;
    Send(probe, "slow", std::move(slow));
    Send(probe, "data-address", Plain("data:text/plain,hello"));
    Send(probe, "refused", Plain("http://127.0.0.1:" + std::to_string(tb_probe_closed_port()) + "/post/echo"));
}

bool AllDone(const Probe& probe) {
    for (const auto& [name, request] : probe.requests)
        if (!request->isDone()) return false;
    return true;
}

void Frame(void* arg) {
    Probe& probe = *static_cast<Probe*>(arg);
    probe.engine->Frame(1.0f / 60.0f);
    // Ten seconds of the browser's frames at the most; the slow request ends after one.
    if (!AllDone(probe) && ++probe.frames < 600) return;
    for (const auto& [name, request] : probe.requests) {
        std::printf("probe %s %s %ld %s|%s\n", name.c_str(), tb::ToString(request->result()), request->responseCode(),
                    request->text().substr(0, 200).c_str(), request->error().c_str());
    }
    std::printf("probe done\n");
    emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    static Probe probe;
    tb::EngineOptions options;
    options.headless = true;
    options.dataPath = "/tmp/probe";
    probe.engine = std::make_unique<tb::Engine>(options);
    Start(probe);
    emscripten_set_main_loop_arg(Frame, &probe, 0, 1);
    return 0;
}
