// The home screen: lives for the whole process, hidden during a run.
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "frame/LayerManager.h"
#include "profile/Consts.h"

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
    // Starts a run: the song loading screen opens on the high layer (once, however often it is asked).
    void enterGame(int songID, LayerManager::Layer layer, int _is_replay);
    // Shows or hides the background canvas.
    void setMainSomeShow(bool b);
    // Back from a run or a failed load: the home screen shows again on `childPanel`.
    void resumeShow(Consts::LayerChildPanel childPanel);
    // Selects a song-type tab of the song list (0 all, 1 hot, 2 favourites).
    void showTabSongType(int type);
};

}  // namespace bw
