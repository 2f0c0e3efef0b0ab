// The glow's passes, recorded instead of drawn: the chain of pictures a
// source goes through, the order of the passes and that every lent picture
// is given back; and the glow switching itself off where no picture can be lent.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/TestGame.h"
#include "util/Bloom2.h"

using namespace bw;

namespace {

// Lends numbered pictures and writes down every draw as "from>to:pass".
class RecordingPass : public PostPass {
public:
    std::vector<std::pair<int, int>> made;  // sizes, in the order lent
    std::vector<std::string> draws;
    // Pictures lent minus pictures given back; a balanced run ends at 0.
    int lent = 0;

    // Numbers start at 1 because texture 0 stands for the screen in name(). A released picture
    // stays in pictures_ and is not lent again, so each number means one picture for the whole run
    // and the returned pointers stay valid as the vector grows.
    RenderTexture* getTemporary(int w, int h, int depthBits) override {
        auto t = std::make_unique<RenderTexture>();
        t->width = w;
        t->height = h;
        t->depthBits = depthBits;
        t->texture = static_cast<unsigned>(pictures_.size() + 1);
        pictures_.push_back(std::move(t));
        made.emplace_back(w, h);
        ++lent;
        return pictures_.back().get();
    }
    void releaseTemporary(RenderTexture* t) override {
        if (t) --lent;
    }
    void blit(const RenderTexture& s, RenderTexture& d, const PostMaterial* m, int pass) override {
        draws.push_back(name(s) + ">" + name(d) + ":" + std::to_string(pass));
        // Pass 3 is the final combine, the one draw whose source binding the tests look at.
        // Without such a draw combinedSource stays null.
        if (m && pass == 3) combinedSource = m->texture("_SourceTex");
    }
    const RenderTexture* combinedSource = nullptr;

private:
    static std::string name(const RenderTexture& t) { return t.texture ? "t" + std::to_string(t.texture) : "screen"; }
    std::vector<std::unique_ptr<RenderTexture>> pictures_;
};

struct ChainCase {
    int width, height, iterations;
    std::vector<std::pair<int, int>> sizes;
};

TEST(Bloom2, DownSamplesWhileFewerThanIterationsAndAtLeastFourHigh) {
    // Each size is half the one before, rounded down, so 195 becomes 97. The chain ends at the
    // iteration count or when the picture gets too low: 5 high is still halved to 2, but 3 or 2
    // high is the last.
    const ChainCase cases[] = {
        {720, 1560, 4, {{360, 780}, {180, 390}, {90, 195}, {45, 97}}},
        {720, 1560, 10, {{360, 780}, {180, 390}, {90, 195}, {45, 97}, {22, 48}, {11, 24}, {5, 12}, {2, 6}, {1, 3}}},
        {720, 1560, 1, {{360, 780}}},
        {720, 1560, 0, {{360, 780}}},  // the prefilter always runs
        {1560, 720, 30, {{780, 360}, {390, 180}, {195, 90}, {97, 45}, {48, 22}, {24, 11}, {12, 5}, {6, 2}}},
        {64, 10, 8, {{32, 5}, {16, 2}}},  // 5 high still halves; 2 high stops
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " iterations " +
                     std::to_string(c.iterations));
        Bloom2 bloom;
        bloom.Iterations = c.iterations;
        RecordingPass pass;
        // The fourth value is the texture number, so the source is recorded as t99 and the
        // destination, with 0, as screen.
        RenderTexture source{c.width, c.height, 24, 99, 0, 0}, screen{c.width, c.height, 0, 0, 0, 0};
        bloom.renderImage(pass, source, screen);
        EXPECT_EQ(pass.made, c.sizes);
        EXPECT_EQ(Bloom2::chainSizes(c.width, c.height, c.iterations), c.sizes);
        EXPECT_EQ(pass.lent, 0) << "every lent picture is given back";

        // Prefilter from the source, down the chain, back up it, then combined onto the screen.
        int n = static_cast<int>(c.sizes.size());
        // For two pictures this builds t99>t1:0, t1>t2:1, t2>t1:2 and t1>screen:3. With a single
        // picture both loops are skipped and only the prefilter and the combine remain.
        std::vector<std::string> want{"t99>t1:0"};
        for (int i = 2; i <= n; ++i) want.push_back("t" + std::to_string(i - 1) + ">t" + std::to_string(i) + ":1");
        for (int i = n; i >= 2; --i) want.push_back("t" + std::to_string(i) + ">t" + std::to_string(i - 1) + ":2");
        want.push_back("t1>screen:3");
        EXPECT_EQ(pass.draws, want);
        EXPECT_EQ(pass.combinedSource, &source);
    }
}

TEST(Bloom2, OverAScreenThatShowsTheSourceOnlyAddsTheGlow) {
    Bloom2 bloom;
    bloom.Iterations = 2;
    RecordingPass pass;
    // The same picture is passed as source and destination. The last draw is then pass 4 in place
    // of 3, so no source is recorded for a combine.
    RenderTexture screen{720, 1560, 0, 7, 0, 0};
    bloom.renderImage(pass, screen, screen);
    EXPECT_EQ(pass.draws, (std::vector<std::string>{"t7>t1:0", "t1>t2:1", "t2>t1:2", "t1>t7:4"}));
    EXPECT_EQ(pass.combinedSource, nullptr);
    EXPECT_EQ(pass.lent, 0);
}

TEST(Bloom2, FilterFollowsThresholdAndSoftness) {
    Color f = Bloom2::filterOf(1.0f, 0.5f);
    EXPECT_FLOAT_EQ(f.r, 1.0f);
    EXPECT_FLOAT_EQ(f.g, 0.5f);
    EXPECT_FLOAT_EQ(f.b, 1.0f);
    EXPECT_FLOAT_EQ(f.a, 2.00001f);
    // Both cases fit one pattern, with d as threshold minus softness: g is the softness, b is 2d
    // and a is 4d + 0.00001. Here d is 0.2, which gives 0.4 and 0.80001.
    f = Bloom2::filterOf(0.8f, 0.6f);
    EXPECT_NEAR(f.g, 0.6f, 1e-6);
    EXPECT_NEAR(f.b, 0.4f, 1e-6);
    EXPECT_NEAR(f.a, 0.80001f, 1e-6);
}

TEST(Bloom2, SwitchesItselfOffHeadlessAndSaysSo) {
    test::TestGame g;
    // Capturing starts before the component is added, so a message from its very first step is
    // caught. Two frames and a count of 1 show that it is not repeated.
    LogCapture log;
    auto* bloom = GameObject::create("cam")->addComponent<Bloom2>();
    g.frames(2);
    EXPECT_FALSE(bloom->enabled());
    EXPECT_FALSE(bloom->wantsImage());
    EXPECT_EQ(log.count("This platform does not support image effects or render textures."), 1);
}

}  // namespace
