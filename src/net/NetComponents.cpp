/*
 * Maps type names to component classes in the shared registry, so it must run before anything is
 * looked up there by these names.
 */
#include "net/NetComponents.h"

#include "audio/BgmUtil.h"
#include "net/DownScript.h"
#include "net/HttpUtil.h"
#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerNetComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<DownScript>("DownScript");
    r.add<HttpUtil>("HttpUtil");
    r.add<BgmUtil>("BgmUtil");
}

}  // namespace bw
