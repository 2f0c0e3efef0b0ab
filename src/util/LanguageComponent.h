// Fills the Text on its node with the text of `key`, and again whenever the
// language changes (LanguageManager::refresh).
#pragma once
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace bw {

class LanguageComponent : public Component {
public:
    static void describe(Fields<LanguageComponent>& f);

    std::string key;
    Ref<Text> text;

    void awake() override;
    void start() override;
    void onDestroy() override;
    ~LanguageComponent() override;

    // Finds the Text on this node when it has none yet, then sets it to the key's text.
    void refresh();

private:
    void leaveList();
    bool listed_ = false;
};

}  // namespace bw
