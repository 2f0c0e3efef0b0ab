#include "platform/device/NullAndroidTools.h"

namespace bw {

// Desktop and headless builds have no Java side to call into.
std::unique_ptr<AndroidTools> createAndroidTools() { return std::make_unique<NullAndroidTools>(); }

}  // namespace bw
