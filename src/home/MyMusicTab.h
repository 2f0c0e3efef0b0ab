// The home song list's "My music" tab: the songs of the player's music
// folder with where each stands (waiting, being made with a progress bar,
// ready to play, or why it cannot be played), a difficulty choice for all of
// them, and a play button on each ready one. Made by the home screen on the
// song panel the first time the tab is chosen.
#pragma once
#include <string>

#include "mymusic/MyMusicLibrary.h"
#include "platform/core/Component.h"

namespace bw {

class GameObject;

class MyMusicTab : public Component {
public:
    static constexpr const char* kItemTemplate = "Prefabs/Home/MyMusicItem";
    static constexpr const char* kHeaderTemplate = "Prefabs/Home/MyMusicHeader";
    static constexpr const char* kHeaderName = "MyMusicHeader";
    // Width of a song's progress bar at 100 %.
    static constexpr float kBarWidth = 310;

    // Lists the folder again under `content` (the rows there already are gone) and starts making the songs.
    void show(GameObject* content);
    // The list of another tab takes the rows' place; the songs go on being made.
    void hide();
    bool shown() const { return shown_; }

    void update(float dt) override;

    // What a row says of where the song stands, in the player's language.
    static std::string stateText(const OwnSong& song);

private:
    void build();
    void refreshRows();
    void refreshHeader(GameObject* header);
    void fillRow(GameObject* row, const OwnSong& song);
    void onClickPlay(int songId);
    void onClickDifficulty(int difficulty);

    Ref<GameObject> content_;
    bool shown_ = false;
};

}  // namespace bw
