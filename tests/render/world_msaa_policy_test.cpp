// When the 3D world is drawn multisampled: the setting decides, and "auto" leaves a
// software rasteriser with hard edges rather than a frame several times slower.
#include <gtest/gtest.h>

#include "platform/render/WorldTarget.h"

using namespace bw;

TEST(WorldMsaaPolicy, TheSettingWinsAndAutoSparesSoftwareRenderers) {
    struct Case {
        const char* setting;
        const char* renderer;
        bool wanted;
    };
    for (Case c :
         {Case{"auto", "llvmpipe (LLVM 15.0.6, 256 bits)", false}, Case{"auto", "softpipe", false},
          Case{"auto", "Google SwiftShader", false}, Case{"auto", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
          Case{"auto", "", true}, Case{"", "AMD Radeon RX 6600", true},
          Case{"on", "llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"off", "NVIDIA GeForce RTX 3060", false}}) {
        SCOPED_TRACE(std::string(c.setting) + " / " + c.renderer);
        EXPECT_EQ(multisampleWanted(c.setting, c.renderer), c.wanted);
    }
}
