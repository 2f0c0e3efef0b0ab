// The lower layers' view of the home screen, bound to the real one.
#pragma once
#include "profile/HomeView.h"

namespace bw {

struct HomeViewBinding : HomeView {
    void refreshTopUI() override;
    void graphicChanged() override;
    bool isShowing() override;
    void backToSongList() override;
};

}  // namespace bw
