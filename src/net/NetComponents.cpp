/*
 * Makes three component types known to the component registry by name, none of them with fields to
 * fill in.
 */
#include "net/NetComponents.h"

#include "audio/BgmUtil.h"
#include "net/DownScript.h"
#include "net/HttpUtil.h"
#include "platform/assets/ComponentRegistry.h"

namespace bw {

void registerNetComponents() {
    auto& r = ComponentRegistry::instance();
    r.addWithoutFields<DownScript>("DownScript");
    r.addWithoutFields<HttpUtil>("HttpUtil");
    r.addWithoutFields<BgmUtil>("BgmUtil");
}

}  // namespace bw
