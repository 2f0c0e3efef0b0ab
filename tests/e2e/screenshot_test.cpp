/*
 * Runs the window build for a fixed number of frames, has it save its last picture as a PNG, and
 * judges that picture by how many coarse colours its regions hold. One test looks at the home
 * screen, the other at a run in progress. No reference image is compared, so art may change freely
 * as long as each region still carries drawing.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "RunBeatway.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestGame.h"

using namespace bw::test;

namespace {

struct Pixel {
    int r, g, b;
};

Pixel at(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    // Rows are pitch bytes apart, which may be more than width times pixel size. Only
    // BytesPerPixel bytes are copied into the zeroed value, so a 3-byte pixel does not pick up a
    // byte of its neighbour.
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&v, p, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

// Distinct colours in a region (coarse, so noise does not count).
int colourCount(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    std::set<int> seen;
    // The right and bottom edges are exclusive, so the surface's own width and height can be
    // passed as they are.
    for (int y = y0; y < y1; y += 3)
        for (int x = x0; x < x1; x += 3) {
            Pixel p = at(s, x, y);
            seen.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
        }
    return static_cast<int>(seen.size());
}

TEST(Screenshot, HomeScreenIsDrawnInTheWindowBuild) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test script runs this under Xvfb)";
    TempDir data;
    std::string png = data.path() + "/boot.png";
    std::string log = data.path() + "/out.txt";
    ASSERT_EQ(runBeatway("--frames 300 --size 720x1560 --screenshot '" + png + "' --data-dir '" + data.path() + "'",
                         log),
              0)
        << readAll(log);
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1560);
    // Between lock and unlock only EXPECT is used: an ASSERT would leave the test early and skip
    // the unlock and the free.
    SDL_LockSurface(s);
    // Not a blank frame, and the key regions carry drawing: the top bar, the
    // showroom and song panel in the middle, the bottom tab bar.
    EXPECT_GT(colourCount(s, 0, 0, s->w, s->h), 12);
    EXPECT_GT(colourCount(s, 0, 0, s->w, 180), 3) << "top bar";
    EXPECT_GT(colourCount(s, 0, s->h - 170, s->w, s->h), 3) << "bottom tabs";
    EXPECT_GT(colourCount(s, 0, 400, s->w, 1300), 4) << "middle";
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

TEST(Screenshot, AMidRunFrameShowsTheRoadTheCarTheBlocksAndTheHud) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test script runs this under Xvfb)";
    TempDir data;
    {
        // A player past the first two runs: no guide picture holds the loading screen.
        bw::KeyValueStore store(data.path() + "/store.db");
        store.setInt("playCount", 5);
    }
    std::string png = data.path() + "/run.png";
    std::string log = data.path() + "/out.txt";
    // The 1500 frames have to cover boot, loading and car setup and still end inside the song.
    ASSERT_EQ(runBeatway("--song 1004 --autoplay --frames 1500 --size 720x1560 --screenshot '" + png +
                             "' --data-dir '" + data.path() + "'",
                         log),
              0)
        << readAll(log);
    // Without this check a colourful menu or loading screen could pass for a run.
    ASSERT_NE(readAll(log).find("GameLayer.startGame"), std::string::npos) << "the run never started";
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    SDL_LockSurface(s);
    EXPECT_GT(colourCount(s, 0, 0, s->w, 200), 4) << "HUD";
    // For a height of 1560 the road and car are sought in rows 780 to 1559, the blocks ahead in
    // rows 390 to 779.
    EXPECT_GT(colourCount(s, 0, s->h / 2, s->w, s->h), 8) << "road and car";
    EXPECT_GT(colourCount(s, 0, s->h / 4, s->w, s->h / 2), 5) << "blocks ahead";
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

}  // namespace
