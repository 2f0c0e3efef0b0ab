// A window-backed engine at the reference 720 x 1560 over an assets folder, for
// screenshot tests; null, with the reason, where there is no display.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SdlBackend.h"

namespace bw::test {

inline std::unique_ptr<Engine> openWindowEngine(const std::string& assetsDir, std::string* whyNot) {
    Log::setStderr(false);
    EngineOptions opts;
    opts.headless = false;
    opts.width = 720;
    opts.height = 1560;
    opts.assetsDir = assetsDir;
    auto backend = makeWindowBackend(opts, whyNot);
    if (!backend) return nullptr;
    return std::make_unique<Engine>(opts, std::move(backend));
}

}  // namespace bw::test
