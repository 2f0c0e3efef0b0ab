/*
 * Keeps a raw pointer to each component in LanguageManager's list from awake until destruction, so
 * a language change can reach it.
 */
#include "util/LanguageComponent.h"

#include <algorithm>

#include "frame/Game.h"
#include "platform/core/GameObject.h"
#include "util/LanguageManager.h"

namespace bw {

// Only key is a template field; text is looked up by refresh.
void LanguageComponent::describe(Fields<LanguageComponent>& f) { f.add("key", &LanguageComponent::key); }

void LanguageComponent::awake() {
    LanguageManager::list_Component().push_back(this);
    listed_ = true;
}

void LanguageComponent::start() { refresh(); }

void LanguageComponent::onDestroy() { leaveList(); }

// A component removed without onDestroy (for example with its game) must not stay listed.
LanguageComponent::~LanguageComponent() { leaveList(); }

void LanguageComponent::leaveList() {
    // listed_ makes the second call, from the destructor after onDestroy, do nothing. The list
    // belongs to the game's state, so it is touched only while a game exists.
    if (!listed_ || !Game::currentOrNull()) return;
    listed_ = false;
    auto& list = LanguageManager::list_Component();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void LanguageComponent::refresh() {
    if (!text && gameObject()) text = Ref<Text>(gameObject()->getComponent<Text>());
    if (Text* t = text.get()) t->setText(LanguageManager::getValueByKey(key));
}

}  // namespace bw
