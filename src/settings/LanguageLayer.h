// The language list: the ten interface languages in a fixed order, the one in
// use marked; choosing one stores it and changes every text on screen at once.
#pragma once
#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/core/Component.h"

namespace bw {

class Button;

struct LanguageData {
    std::string country;  // language code
    std::string data;     // its name as shown
};

class LanguageLayer : public Component {
public:
    static void describe(Fields<LanguageLayer>& f);
    // The screen while it is open, or null.
    static LanguageLayer* s_instance();
    // The languages offered, in the order the list shows them.
    static const std::vector<LanguageData>& languages();

    Ref<GameObject> content;
    Json demo_item;
    Ref<Button> btn_close;
    std::vector<LanguageData> list_data;

    // Marks the row named `language` ("img_kuang" and "btn/img_choice" shown), unmarks the others.
    void onClickItem(const std::string& language);
    // Stores the language and refreshes every live text.
    void setLanguage(const std::string& language);
    void onClickClose();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void choose(const std::string& language);
};

}  // namespace bw
