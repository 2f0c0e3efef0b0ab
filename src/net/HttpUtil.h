// Plain GET and POST requests that answer text, and the signed address under
// which the file server hands out beat maps. Every answer arrives on the main
// thread on a later frame as (success, text); a failure answers (false, ""). Only
// without a live engine (no web client, so no frames) is the failure answered at once.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace bw {

struct HttpRequest;

class HttpUtil : public Component {
public:
    using Callback = std::function<void(bool success, const std::string& text)>;

    // The component in the scene, or null.
    static HttpUtil* s_instance();

    void awake() override;
    void onDestroy() override;

    // GET of `url`; the body as text.
    void reqGet(const std::string& url, Callback callback);
    // POST of `data` as JSON ("Content-Type: application/json"); the body as text.
    void reqPost(const std::string& url, const std::string& data, Callback callback);
    // GET of the signed address of `fileName` (e.g. a beat map "song_1009.json"); answers
    // the request's id for cancel, 0 when none was made.
    int64_t downFile(const std::string& fileName, Callback callback);
    // Drops a request without answering it (a caller that stopped waiting).
    static void cancel(int64_t request);
    // "https://" + file host + "/" + stamp + "/" + MD5(key + stamp + path) + path + "?" + Unix seconds,
    // path = "/velkamore/car/" + fileName; "" when the name is not plain or the server is not configured.
    std::string getDownFileUrl(const std::string& fileName) const;

private:
    static int64_t send(HttpRequest request, const std::string& operation, Callback callback);
};

}  // namespace bw
