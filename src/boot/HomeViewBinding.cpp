#include "boot/HomeViewBinding.h"

#include "home/MainLayerScript.h"
#include "platform/core/GameObject.h"

namespace bw {

// The home screen is often closed (during a run, on the settlement): then
// there is nothing to tell it.
void HomeViewBinding::refreshTopUI() {
    if (MainLayerScript* home = MainLayerScript::s_instance()) home->refreshTopUI();
}

void HomeViewBinding::graphicChanged() {
    if (MainLayerScript* home = MainLayerScript::s_instance()) home->graphicChanged();
}

bool HomeViewBinding::isShowing() {
    MainLayerScript* home = MainLayerScript::s_instance();
    return home && home->gameObject()->activeInHierarchy();
}

void HomeViewBinding::backToSongList() {
    if (MainLayerScript* home = MainLayerScript::s_instance()) {
        home->resumeShow(Consts::LayerChildPanel::main);
        home->showTabSongType(0);
    }
}

}  // namespace bw
