/*
 * Wraps each handler as an SDK notice that drops the leading string, copies the other arguments
 * and posts the call through AdManager's main-thread poster.
 */
#include "services/AdNotices.h"

#include "services/AdManager.h"

namespace bw {
namespace {

template <class... Args>
std::function<void(const std::string&, const Args&...)> posting(std::function<void(const Args&...)> handler) {
    // An unset handler stays an empty function; wrapping it would post a call that throws
    // std::bad_function_call.
    if (!handler) return {};
    // Fetched once at registration and kept by the wrapper.
    auto post = AdManager::mainThreadPoster();
    return [post, handler](const std::string&, const Args&... args) { post([handler, args...] { handler(args...); }); };
}

}  // namespace

AdNotices marshalled(AdNoticeHandlers h) {
    if (!h.revenuePaid) h.revenuePaid = [](const AdInfo& info) { AdManager::onAdRevenuePaid(info); };
    AdNotices n;
    n.loaded = posting<AdInfo>(h.loaded);
    n.loadFailed = posting<AdError>(h.loadFailed);
    n.displayed = posting<AdInfo>(h.displayed);
    n.displayFailed = posting<AdError, AdInfo>(h.displayFailed);
    n.clicked = posting<AdInfo>(h.clicked);
    n.hidden = posting<AdInfo>(h.hidden);
    n.rewardReceived = posting<AdInfo>(h.rewardReceived);
    n.revenuePaid = posting<AdInfo>(h.revenuePaid);
    return n;
}

}  // namespace bw
