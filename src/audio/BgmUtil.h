// The menu music: a preview of one song, only the window its catalogue row's
// `audition` names, looped, faded in when it starts and faded out when it is
// paused. A song that is neither shipped nor downloaded is downloaded first,
// one preview download at a time; the result of a download overtaken by
// another preview is dropped.
#pragma once
#include <functional>
#include <string>

#include "net/DownScript.h"
#include "platform/core/Component.h"

namespace bw {

class AudioSource;
struct SongListData;

class BgmUtil : public Component {
public:
    enum class VolumeState { Balance = 0, Bigger = 1, Smaller = 2 };
    using DownResult = DownScript::DownResult;

    // The component in the scene, or null.
    static BgmUtil* s_instance();

    int curPlaySongId = 0;          // song whose preview is loaded
    bool isDownloadSongEnd = true;  // no preview download is running
    bool isDropDownCallback = false;
    VolumeState volumeState = VolumeState::Balance;
    float song_start = 0, song_end = 0;  // preview window in seconds

    void awake() override;
    void onDestroy() override;
    // Keeps the preview in its window on the menus and runs the fades.
    void update(float dt) override;

    // Starts the preview of a song, downloading it first if needed; false when nothing was started.
    bool play(int songId);
    // Fades the music out and then pauses it, when it plays.
    void pause();
    // Error at once when the download folder is unusable, else the song's download.
    void downSong(const std::string& fileName, std::function<void(DownResult)> action);
    // Plays a downloaded MP3 looping; once it plays it is placed in its window and faded in.
    void playDownLoadSong(const std::string& path);
    // The running download's result will be ignored, and a preview file still loading will not play.
    void dropDownCallback();

    // Reads "start_end" (seconds); false when it is not two numbers with start < end.
    static bool parseAudition(const std::string& audition, float& start, float& end);

private:
    static AudioSource* music();
    void readWindow(const SongListData& row);
    void startFadeIn();
    void onPreviewDownloaded(int songId, const std::string& path, DownResult result);
    std::string downloadedPath(const SongListData& row) const;

    bool previewLoading_ = false;  // a downloaded preview is being loaded into the music player
};

}  // namespace bw
