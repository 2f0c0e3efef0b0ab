#include "platform/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <mutex>
#include <vector>

namespace bw {
namespace {

mpg123_handle* handleOf(void* h) { return static_cast<mpg123_handle*>(h); }

void initLibraryOnce() {
    static std::once_flag once;
    // Several threads may open files at once; call_once makes the later ones wait until the
    // library is initialised.
    std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

std::unique_ptr<Mp3Decoder> Mp3Decoder::open(const std::string& path, std::string* error) {
    initLibraryOnce();
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::unique_ptr<Mp3Decoder>();
    };
    int err = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) return fail(std::string("decoder: ") + mpg123_plain_strerror(err));
    std::unique_ptr<Mp3Decoder> d(new Mp3Decoder());
    d->handle_ = h;
    // Added to the library's defaults, not in their place: gapless decoding drops the
    // encoder's delay and padding, so sample n of the file is sample n of the song
    // and a beat map written on the song's grid lands on the beat.
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
    // Float output at the file's own rate and channels; the voice resamples.
    mpg123_format_none(h);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i) mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(h, path.c_str()) != MPG123_OK) return fail(path + ": " + mpg123_strerror(h));
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1 || channels > 2)
        return fail(path + ": not an MP3 stream");
    // Pinned from here on, so a stream that changes its layout midway is converted, not misread.
    mpg123_format_none(h);
    mpg123_format(h, rate, channels, MPG123_ENC_FLOAT_32);
    // The scan gives the exact length and sample-accurate seeking.
    if (mpg123_scan(h) != MPG123_OK) return fail(path + ": " + mpg123_strerror(h));
    d->rate_ = static_cast<int>(rate);
    d->channels_ = channels;
    off_t len = mpg123_length(h);
    d->length_ = len > 0 ? static_cast<int64_t>(len) : -1;
    if (d->length_ == 0) return fail(path + ": no audio frames");
    return d;
}

std::shared_ptr<PcmData> Mp3Decoder::decodeAll(const std::string& path, std::string* error) {
    auto d = open(path, error);
    if (!d) return nullptr;
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = d->rate_;
    pcm->channels = d->channels_;
    if (d->length_ > 0) pcm->samples.reserve(static_cast<size_t>(d->length_ * d->channels_));
    std::vector<float> block(4096 * static_cast<size_t>(d->channels_));
    // read() counts frames but the vector holds single floats, so 4096 stereo frames append 8192
    // values. The last block is usually shorter, and only its filled part is copied.
    for (int n; (n = d->read(block.data(), 4096)) > 0;)
        pcm->samples.insert(pcm->samples.end(), block.begin(), block.begin() + n * d->channels_);
    if (pcm->samples.empty()) {
        if (error) *error = path + ": no audio frames";
        return nullptr;
    }
    return pcm;
}

Mp3Decoder::~Mp3Decoder() {
    if (handle_) {
        mpg123_close(handleOf(handle_));
        mpg123_delete(handleOf(handle_));
    }
}

// mpg123 counts bytes and may deliver less than asked, so the loop continues until the request is
// full or the stream ends. For 1024 stereo frames it wants 1024 * 2 * 4 = 8192 bytes. The final
// division turns bytes back into whole frames, so 0 means that nothing was left.
int Mp3Decoder::read(float* out, int frames) {
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    size_t want = static_cast<size_t>(frames) * channels_ * sizeof(float);
    size_t got = 0;
    while (got < want) {
        size_t done = 0;
        int r = mpg123_read(handleOf(handle_), bytes + got, want - got, &done);
        // Counted before the status is checked, because a call that reports the end can still have
        // delivered bytes.
        got += done;
        if (r == MPG123_NEW_FORMAT) continue;  // the forced format never changes the layout
        if (r != MPG123_OK) break;             // the end, or a damaged tail that cannot be read
        if (done == 0) break;
    }
    return static_cast<int>(got / (channels_ * sizeof(float)));
}

bool Mp3Decoder::seek(int64_t frame) {
    // mpg123_seek answers the offset it reached, or a negative error code.
    return mpg123_seek(handleOf(handle_), static_cast<off_t>(frame), SEEK_SET) >= 0;
}

}  // namespace bw
