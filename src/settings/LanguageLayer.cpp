/*
 * Builds one row for each offered language from the demo_item template, marks the language in use,
 * and on a tap stores the new choice and refreshes the texts. Each row's object name is its
 * language code, and the marking pass compares that name with the wanted code, so no separate
 * index is kept. awake only registers the screen and binds the close button; start builds the rows
 * and needs both content and demo_item. Button callbacks hold a Ref to the screen and do nothing
 * once it is gone.
 */
#include "settings/LanguageLayer.h"

#include "audio/AudioScript.h"
#include "frame/Instance.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "util/LanguageManager.h"

namespace bw {

namespace {

void buttonSound() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
}

// Sets the active flag and the x scale together, 1 for shown and 0 for hidden, while y and z keep
// their values. A row without the node is left as it is.
void showMark(GameObject* row, const char* path, bool on) {
    GameObject* mark = row->find(path);
    if (!mark) return;
    mark->setActive(on);
    Vec3 s = mark->transform().localScale();
    mark->transform().setLocalScale({on ? 1.0f : 0.0f, s.y, s.z});
}

}  // namespace

void LanguageLayer::describe(Fields<LanguageLayer>& f) {
    f.ref("content", &LanguageLayer::content)
        .ref("btn_close", &LanguageLayer::btn_close)
        .node("demo_item", &LanguageLayer::demo_item);
}

LanguageLayer* LanguageLayer::s_instance() { return instanceOf<LanguageLayer>(); }

const std::vector<LanguageData>& LanguageLayer::languages() {
    static const std::vector<LanguageData> kLanguages = {
        {"US", "English"},   {"CN", "中文"},    {"ID", "Indonesia"}, {"VN", "Tiếng Việt"}, {"RU", "Русский"},
        {"PT", "Português"}, {"ES", "Español"}, {"TH", "ไทย"},       {"HI", "Hindi"},      {"TR", "Turkish"},
    };
    return kLanguages;
}

void LanguageLayer::awake() {
    registerInstance(this);
    Ref<LanguageLayer> self(this);
    if (Button* b = btn_close.get()) {
        b->removeAllListeners();
        b->addListener([self] {
            if (LanguageLayer* me = self.get()) me->onClickClose();
        });
    }
}

void LanguageLayer::onDestroy() { unregisterInstance(this); }

void LanguageLayer::start() {
    GameObject* parent = content.get();
    if (!parent || demo_item.is_null()) {
        Log::error("LanguageLayer: the template has no content or demo_item");
        return;
    }
    list_data = languages();
    Ref<LanguageLayer> self(this);
    for (const LanguageData& entry : list_data) {
        GameObject* row = instantiateJson(demo_item, parent, "language list item");
        if (!row) continue;
        row->setActive(true);
        // onClickItem matches on this name, so it must stay the bare language code, such as "TR".
        row->setName(entry.country);
        if (GameObject* label = row->find("Text"))
            if (Text* t = label->getComponent<Text>()) t->setText(entry.data);
        GameObject* btnNode = row->find("btn");
        if (Button* b = btnNode ? btnNode->getComponent<Button>() : nullptr) {
            // The callback keeps its own copy of the code, so a tap does not depend on list_data
            // staying unchanged.
            std::string code = entry.country;
            b->removeAllListeners();
            b->addListener([self, code] {
                if (LanguageLayer* me = self.get()) me->choose(code);
            });
        }
    }
    // Needs the rows built above. A stored language that is not in the list leaves every row
    // unmarked.
    onClickItem(GameData::getLanguage());
}

void LanguageLayer::onClickItem(const std::string& language) {
    GameObject* parent = content.get();
    if (!parent) return;
    for (auto& row : parent->children()) {
        if (row->isDestroyed()) continue;
        bool on = row->name() == language;
        showMark(row.get(), "img_kuang", on);
        showMark(row.get(), "btn/img_choice", on);
    }
}

void LanguageLayer::choose(const std::string& language) {
    buttonSound();
    onClickItem(language);
    setLanguage(language);
}

// A code that LanguageManager does not know is logged and ends here, before the stored language or
// the texts are touched.
void LanguageLayer::setLanguage(const std::string& language) {
    if (!LanguageManager::checkHasCountry(language)) {
        Log::warn("LanguageLayer.setLanguage: no language " + language + "; kept " + GameData::getLanguage());
        return;
    }
    GameData::setLanguage(language);
    LanguageManager::refresh();
}

void LanguageLayer::onClickClose() {
    buttonSound();
    // Unregistered here as well as in onDestroy, so the screen stops being the registered instance
    // as soon as it is closed.
    unregisterInstance(this);
    GameObject::destroy(gameObject());
}

}  // namespace bw
