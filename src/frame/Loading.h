// The spinning cover shown while the game waits for a server.
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class Loading : public Component {
public:
    static void describe(Fields<Loading>& f);
    static Loading* s_instance();

    Ref<GameObject> img;

    void awake() override;
    void onDestroy() override;
    // Scale 1, active.
    void show();
    // Inactive; the spin goes on meanwhile.
    void close();
};

}  // namespace bw
