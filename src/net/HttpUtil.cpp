#include "net/HttpUtil.h"

#include <exception>

#include "frame/Instance.h"
#include "net/NetNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/web/HttpClient.h"
#include "util/CommonUtil.h"

namespace bw {
namespace {

bool isStamp(const std::string& s) {
    // Exactly twelve decimal digits pass; eleven digits, a sign or a blank make the stamp invalid.
    if (s.size() != 12) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

HttpUtil* HttpUtil::s_instance() { return instanceOf<HttpUtil>(); }

void HttpUtil::awake() { registerInstance(this); }

void HttpUtil::onDestroy() { unregisterInstance(this); }

int64_t HttpUtil::send(HttpRequest request, const std::string& operation, Callback callback) {
    HttpClient* client = HttpClient::ensure();
    if (!client) {
        // Without an engine no later frame comes: a caller waiting for its answer would wait for ever.
        Log::error(operation + ": no web client");
        if (callback) callback(false, "");
        return 0;
    }
    return client->start(std::move(request), [operation, callback = std::move(callback)](const HttpResult& r) {
        if (!r.ok()) {
            // A server's error page is outside text of any size and bytes: its size and a
            // printable start of it say enough.
            Log::error(operation + " failed: " + r.error +
                       (r.body.empty()
                            ? std::string()
                            : "; answer of " + std::to_string(r.body.size()) + " bytes: " + printableExcerpt(r.body)));
            if (callback) callback(false, "");
            return;
        }
        if (callback) callback(true, r.body);
    });
}

void HttpUtil::reqGet(const std::string& url, Callback callback) {
    HttpRequest req;
    req.url = url;
    // The log form is used as the operation's name because it also appears in failure messages,
    // where host and query should not show.
    send(std::move(req), "HttpUtil.reqGet " + NetNames::forLog(url), std::move(callback));
}

void HttpUtil::reqPost(const std::string& url, const std::string& data, Callback callback) {
    HttpRequest req;
    req.method = "POST";
    req.url = url;
    req.body = data;
    req.headers.emplace_back("Content-Type", "application/json");
    send(std::move(req), "HttpUtil.reqPost " + NetNames::forLog(url), std::move(callback));
}

int64_t HttpUtil::downFile(const std::string& fileName, Callback callback) {
    // An empty address is refused by the client on the next frame, without a connection.
    HttpRequest req;
    req.url = getDownFileUrl(fileName);
    // Named before the request is moved: argument order is not fixed, and the
    // log line would otherwise show an empty address.
    std::string operation = "HttpUtil.downFile " + NetNames::forLog(req.url);
    return send(std::move(req), operation, std::move(callback));
}

void HttpUtil::cancel(int64_t request) {
    if (request <= 0) return;
    if (HttpClient* client = HttpClient::current()) client->cancel(request);
}

std::string HttpUtil::getDownFileUrl(const std::string& fileName) const {
    try {
        if (!NetNames::isPlainFileName(fileName)) {
            Log::error("HttpUtil.getDownFileUrl: refused file name '" + fileName + "'");
            return "";
        }
        Engine* engine = Engine::currentOrNull();
        if (!engine) {
            Log::error("HttpUtil.getDownFileUrl: no live engine");
            return "";
        }
        const Settings& settings = engine->settings();
        std::string host = settings.get("file_host");
        std::string key = settings.get("cdn_signing_key");
        std::string stamp = settings.get("cdn_expiry_stamp");
        if (host.empty() || key.empty() || !isStamp(stamp)) {
            Log::error("HttpUtil.getDownFileUrl: file_host, cdn_signing_key and cdn_expiry_stamp must be configured");
            return "";
        }
        std::string path = NetNames::carFolder + fileName;
        std::string signature = CommonUtil::GetMD5(key + stamp + path);
        if (signature.empty()) return "";
        std::string url = "https://" + host + "/" + stamp + "/" + signature + path + "?" +
                          std::to_string(Clock::nowMs() / 1000);
        Log::info("DownScript.down:url = " + NetNames::forLog(url));
        return url;
    } catch (const std::exception& e) {
        Log::error(std::string("HttpUtil.getDownFileUrl: ") + e.what());
        return "";
    }
}

}  // namespace bw
