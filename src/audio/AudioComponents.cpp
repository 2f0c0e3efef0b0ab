/*
 * Makes two component types known to the registry by name; only AudioSource is added with its
 * fields.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioScript.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"

namespace bw {

void registerAudioComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<AudioSource>("AudioSource");
    r.addWithoutFields<AudioScript>("AudioScript");
}

}  // namespace bw
