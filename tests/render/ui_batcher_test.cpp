// How interface quads are gathered into draws: quads of one texture and clip
// share a draw across quads they do not touch, and wherever two quads overlap
// the later one is still drawn after the earlier.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/render/UiBatcher.h"

namespace bw {
namespace {

// A quad of the test: its box and what it is drawn with; its number rides in the colour.
struct Quad {
    float x0, y0, x1, y1;
    unsigned texture;
    int clip = 0;  // 0 = none, else a clip of its own
};

ClipRect clipOf(int n) {
    if (n == 0) return {};
    return {true, {-1000.0f + n, -1000}, {1000, 1000}};
}

void file(UiBatcher& b, const std::vector<Quad>& quads) {
    for (size_t i = 0; i < quads.size(); ++i) {
        const Quad& q = quads[i];
        float id = static_cast<float>(i);
        auto& out = b.pending();
        for (auto [x, y] :
             {std::pair{q.x0, q.y0}, {q.x1, q.y0}, {q.x1, q.y1}, {q.x0, q.y0}, {q.x1, q.y1}, {q.x0, q.y1}})
            out.push_back({x, y, 0, 0, id, 0, 0, 1});
        b.add(q.texture, clipOf(q.clip));
    }
}

// Where each quad ended up: (draw, place in the draw's order), by quad number.
std::map<int, std::pair<size_t, size_t>> positions(const UiBatcher& b) {
    std::map<int, std::pair<size_t, size_t>> at;
    for (size_t d = 0; d < b.drawCount(); ++d) {
        const auto& v = b.draw(d).vertices;
        for (size_t i = 0; i < v.size(); i += 6) at[static_cast<int>(v[i].r)] = {d, i / 6};
    }
    return at;
}

bool overlap(const Quad& a, const Quad& b, float margin) {
    return a.x0 - margin <= b.x1 + margin && b.x0 - margin <= a.x1 + margin && a.y0 - margin <= b.y1 + margin &&
           b.y0 - margin <= a.y1 + margin;
}

bool empty(const Quad& q) { return q.x0 == q.x1 || q.y0 == q.y1; }

// Every draw holds one texture and clip, every quad with an area is drawn once, and
// of two quads that overlap the later is drawn later.
void expectSamePicture(const UiBatcher& b, const std::vector<Quad>& quads, float margin) {
    auto at = positions(b);
    size_t drawable = 0;
    for (const Quad& q : quads) drawable += empty(q) ? 0 : 1;
    ASSERT_EQ(at.size(), drawable);
    for (size_t d = 0; d < b.drawCount(); ++d) {
        const auto& v = b.draw(d).vertices;
        ASSERT_EQ(v.size() % 6, 0u);
        for (size_t i = 0; i < v.size(); i += 6) {
            const Quad& q = quads[static_cast<size_t>(v[i].r)];
            EXPECT_EQ(q.texture, b.draw(d).texture);
            EXPECT_TRUE(clipOf(q.clip) == b.draw(d).clip);
        }
    }
    for (size_t i = 0; i < quads.size(); ++i)
        for (size_t j = i + 1; j < quads.size(); ++j)
            if (!empty(quads[i]) && !empty(quads[j]) && overlap(quads[i], quads[j], margin)) {
                EXPECT_LT(at[static_cast<int>(i)], at[static_cast<int>(j)]) << "quad " << j << " went under " << i;
            }
}

struct Case {
    const char* what;
    std::vector<Quad> quads;
    size_t draws;
};

TEST(UiBatcher, GathersQuadsThatDoNotOverlapAndKeepsOverlappingOnesInOrder) {
    const unsigned kAtlas = 1, kText = 2, kWhite = 3;
    const std::vector<Case> cases = {
        {"two buttons side by side, each a plate and its label",
         {{0, 0, 60, 60, kAtlas}, {10, 20, 50, 40, kText}, {70, 0, 130, 60, kAtlas}, {80, 20, 120, 40, kText}},
         2},
        {"an icon over a label over a plate: nothing may move",
         {{0, 0, 100, 100, kAtlas}, {10, 10, 90, 50, kText}, {40, 30, 60, 70, kAtlas}},
         3},
        {"an icon over the first label may not join the plates under the second",
         {{0, 0, 60, 60, kAtlas},
          {10, 20, 50, 40, kText},
          {70, 0, 130, 60, kAtlas},
          {80, 20, 120, 40, kText},
          {20, 25, 30, 35, kAtlas}},
         3},
        {"one texture under two clips stays two draws",
         {{0, 0, 10, 10, kAtlas, 0}, {20, 0, 30, 10, kAtlas, 1}, {40, 0, 50, 10, kAtlas, 0}},
         2},
        {"boxes that only touch count as overlapping",
         {{0, 0, 10, 10, kAtlas}, {10, 0, 20, 10, kText}, {20, 0, 30, 10, kAtlas}, {30, 0, 40, 10, kText}},
         4},
        {"a gap smaller than the margin counts as touching",
         {{0, 0, 10, 10, kAtlas}, {10.3f, 0, 20, 10, kText}, {20.3f, 0, 30, 10, kAtlas}},
         3},
        {"quads scaled to nothing draw nothing and split nothing",
         {{0, 0, 10, 10, kAtlas}, {5, 5, 5, 5, kText}, {12, 0, 12, 10, kWhite}, {20, 0, 30, 10, kAtlas}},
         1},
        {"a list of rows: plate, text, plain badge, text",
         {{0, 0, 100, 20, kAtlas},
          {5, 5, 50, 15, kText},
          {60, 5, 70, 15, kWhite},
          {62, 7, 68, 13, kText},
          {0, 30, 100, 50, kAtlas},
          {5, 35, 50, 45, kText},
          {60, 35, 70, 45, kWhite},
          {62, 37, 68, 43, kText},
          {0, 60, 100, 80, kAtlas},
          {5, 65, 50, 75, kText},
          {60, 65, 70, 75, kWhite},
          {62, 67, 68, 73, kText}},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiBatcher b;
        b.begin(0.5f);
        file(b, c.quads);
        EXPECT_EQ(b.drawCount(), c.draws);
        expectSamePicture(b, c.quads, 0.5f);
    }
}

TEST(UiBatcher, KeepsTheOrderOfEveryOverlappingPairInCrowdedScreens) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(0, 400), len(2, 80);
    std::uniform_int_distribution<int> tex(1, 4), clip(0, 2);
    UiBatcher b;
    for (int round = 0; round < 20; ++round) {
        std::vector<Quad> quads;
        for (int i = 0; i < 150; ++i) {
            float x = pos(rng), y = pos(rng);
            quads.push_back({x, y, x + len(rng), y + len(rng), static_cast<unsigned>(tex(rng)), clip(rng)});
        }
        b.begin(0.25f);  // the same batcher frame after frame, as the renderer keeps it
        file(b, quads);
        expectSamePicture(b, quads, 0.25f);
        EXPECT_LT(b.drawCount(), quads.size());
        EXPECT_EQ(b.vertexCount(), quads.size() * 6);
    }
}

TEST(UiBatcher, LooksBackOnlyABoundedNumberOfDraws) {
    // A quad of texture 1, a column of quads far away that alternate between textures 2
    // and 3, each over the one before (a draw each), then texture 1 again beside the first.
    for (size_t column : {UiBatcher::kLookBack - 1, UiBatcher::kLookBack}) {
        std::vector<Quad> quads{{0, 0, 10, 10, 1}};
        for (size_t i = 0; i < column; ++i) {
            float y = 100.0f + 5.0f * static_cast<float>(i);
            quads.push_back({100, y, 110, y + 10, i % 2 ? 2u : 3u});
        }
        quads.push_back({20, 0, 30, 10, 1});
        UiBatcher b;
        b.begin(0);
        file(b, quads);
        bool reaches = column < UiBatcher::kLookBack;
        EXPECT_EQ(b.drawCount(), 1 + column + (reaches ? 0 : 1)) << column << " draws in between";
        expectSamePicture(b, quads, 0);
    }
}

}  // namespace
}  // namespace bw
