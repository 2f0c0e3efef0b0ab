// The home screen: lives for the whole process, hidden during a run.
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace bw {

class MainLayerScript : public Component {
public:
    static void describe(Fields<MainLayerScript>& f);
    // The live home screen, or null.
    static MainLayerScript* s_instance();

    Ref<Text> text_star;
    Ref<Text> text_jinbi;

    void awake() override;
    void start() override;
    void onDestroy() override;
    // Sum of the best stars over every song record.
    int getAllStar() const;
    // Re-reads coins and diamonds into the top bar.
    void refreshTopUI();
    // The graphics setting changed.
    void graphicChanged();
};

}  // namespace bw
