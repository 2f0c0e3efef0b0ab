// The 3D world's pictures in a real GL context: a picture no name has asked for
// in a while is let go and comes back when asked for again, and a material that
// stands for a picture keeps it alive. Needs a display; skipped otherwise.
#include <gtest/gtest.h>

#include <string>

#include "WindowEngine.h"
#include "platform/render/TextureCache.h"

namespace bw {
namespace {

TEST(TextureCacheWindow, PicturesNotAskedForAWhileAreLetGoAndComeBackOnDemand) {
    std::string why;
    auto engine = test::openWindowEngine(std::string(BW_SOURCE_DIR) + "/assets", &why);
    if (!engine) GTEST_SKIP() << "no display: " << why;
    TextureCache cache;
    const std::string shownOnce = "Textures/Wheel/Wheel_1", drawn = "Textures/Wheel/Wheel_2";
    const std::string material = "Materials/Wheel_Low/Wheel_Main9";  // stands for Textures/Wheel_Low/Wheel_9
    ASSERT_NE(cache.get(shownOnce).id, 0u);
    ASSERT_NE(cache.get(drawn).id, 0u);
    ASSERT_NE(cache.get(material).id, 0u);
    EXPECT_EQ(cache.pictureCount(), 3u);
    for (unsigned long f = 0; f < TextureCache::kKeepFrames; ++f) {
        cache.get(drawn);
        cache.get(material);
        cache.endFrame();
    }
    EXPECT_EQ(cache.pictureCount(), 3u) << "kept for the whole grace period";
    for (int f = 0; f < 120; ++f) {
        cache.get(drawn);
        cache.get(material);
        cache.endFrame();
    }
    EXPECT_EQ(cache.pictureCount(), 2u) << "only the picture nobody asked for went";
    EXPECT_NE(cache.get(material).id, 0u);
    EXPECT_NE(cache.get(shownOnce).id, 0u) << "read and uploaded again";
    EXPECT_EQ(cache.pictureCount(), 3u);
}

}  // namespace
}  // namespace bw
