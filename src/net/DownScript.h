// Downloads a song's MP3 from the song audio server into the download folder
// (data folder + "/download/"), through NAME.temp renamed to NAME.mp3 only
// when complete, no larger than "download_max_mb", decodable and at least as
// long as the song's beat map; a failed download leaves no NAME.temp behind.
// It answers a DownResult exactly once: at once for Error before a request is
// made, on a later frame otherwise. Two downloads of the same song at the same
// time share one transfer and both get its result.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bw {

struct HttpResult;

class DownScript : public Component {
public:
    // NoSpace: the file could not be written (the storage is full).
    enum class DownResult { Success = 0, Fail = 1, loading = 2, Error = 3, NoSpace = 4 };
    using DownCallback = std::function<void(DownResult)>;
    using ProgressCallback = std::function<void(float)>;

    // The component in the scene, or null.
    static DownScript* s_instance();

    std::string savePath;        // empty until the folder is prepared
    bool createSavePath = true;  // false once the folder could not be made

    void awake() override;
    // Prepares the folder.
    void start() override;
    // Reports each running download's progress.
    void update(float dt) override;
    // Drops running downloads without answering.
    void onDestroy() override;

    // Downloads `songName` + ".mp3"; `callback` runs exactly once; `onProgress` gets 0..1
    // every frame while it runs and 1 when the file is complete.
    void down(const std::string& songName, DownCallback callback, ProgressCallback onProgress = {});
    // "https://" + audio host + "/velkamore/car/" + songName + ".mp3"; "" when it cannot be built.
    std::string getDownUrl(const std::string& songName) const;
    const std::string& getDownloadSongPath() const { return savePath; }
    bool checkCanDown() const { return createSavePath; }
    // Songs being downloaded now.
    size_t runningCount() const { return running_.size(); }

private:
    struct Running {
        int64_t transfer = 0;
        std::vector<DownCallback> callbacks;
        std::vector<ProgressCallback> progress;
    };
    void preparePath();
    void onTransferDone(const std::string& songName, const HttpResult& result);
    DownResult placeFile(const std::string& songName);
    // Whether the received file is the song: decodes as MP3 and lasts as long as its beat map.
    bool isWholeSong(const std::string& songName, const std::string& file, std::string& why) const;
    // The latest element of the beat maps that play `songName`, in seconds; 0 when none is known.
    float beatMapSeconds(const std::string& songName) const;
    std::string tempPath(const std::string& songName) const { return savePath + songName + ".temp"; }
    void removeTemp(const std::string& songName) const;
    int64_t maxFileBytes() const;
    void answer(const std::string& songName, DownResult result);

    bool prepared_ = false;
    std::map<std::string, Running> running_;
};

}  // namespace bw
