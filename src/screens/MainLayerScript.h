// The home screen: lives for the whole process, hidden during a run.
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class MainLayerScript : public Component {
public:
    static void describe(Fields<MainLayerScript>& f);
    // The live home screen, or null.
    static MainLayerScript* s_instance();

    void awake() override;
    void onDestroy() override;
    // Re-reads coins and diamonds into the top bar.
    void refreshTopUI();
    // The graphics setting changed.
    void graphicChanged();
};

}  // namespace bw
