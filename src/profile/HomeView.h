// The home screen as the layers below it see it: the profile tells it about
// coin, diamond and graphics changes, the audio player asks whether it is
// showing, and a run with nothing to play goes back to its song list. The
// home screen binds this from above.
#pragma once
#include "frame/Seam.h"

namespace bw {

struct HomeView {
    virtual ~HomeView() = default;
    // The coin and diamond bar shows the stored values.
    virtual void refreshTopUI() = 0;
    // The showroom takes the graphics setting.
    virtual void graphicChanged() = 0;
    // Whether the home screen is open and active.
    virtual bool isShowing() = 0;
    // The home screen's main panel on the first song tab.
    virtual void backToSongList() = 0;

    struct Null;
};

struct HomeView::Null : HomeView {
    void refreshTopUI() override { notBuilt("MainLayerScript"); }
    void graphicChanged() override { notBuilt("MainLayerScript"); }
    bool isShowing() override { return false; }
    void backToSongList() override { notBuilt("MainLayerScript"); }
};

}  // namespace bw
