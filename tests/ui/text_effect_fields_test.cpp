// A text's outline and shadow as templates give them, turned into the pixels
// the renderer draws at a screen twice the reference size.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextFit.h"
#include "platform/ui/Text.h"

namespace bw {
namespace {

class TextEffectFields : public test::UiFixture {};

TEST_F(TextEffectFields, TemplateFieldsBecomePixels) {
    struct Case {
        const char* fields;
        int outline, shadowX, shadowY;
    };
    // Expected pixels are two per unit: width 3 gives 6, and an outline without a width gives 4,
    // so the default is 2 units. A width or offset without its colour draws nothing, nor does an
    // outline whose alpha is 00. The two orders of outline and width must agree.
    const Case cases[] = {
        {"", 0, 0, 0},
        {R"(, "outline": "#102030")", 4, 0, 0},
        {R"(, "outline": "#102030", "outlineWidth": 3)", 6, 0, 0},
        {R"(, "outlineWidth": 3, "outline": "#102030")", 6, 0, 0},
        {R"(, "outline": "#10203000", "outlineWidth": 3)", 0, 0, 0},
        {R"(, "outlineWidth": 3)", 0, 0, 0},
        {R"(, "shadow": "#00000080")", 0, 0, 6},
        {R"(, "shadow": "#00000080", "shadowOffset": [2, 1])", 0, 4, -2},
        {R"(, "shadowOffset": [2, 1])", 0, 0, 0},
    };
    makeEngine(1440, 3120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Each case's text starts with its own comma because it is pasted straight after the
        // "text" value; the empty case still leaves valid JSON.
        std::string json = std::string(R"({"name": "t", "components": [{"type": "Rect", "size": [100, 40]},)") +
                           R"({"type": "Text", "text": "a")" + c.fields + "}]}";
        GameObject* o = build(json.c_str());
        Text* t = o ? o->getComponent<Text>() : nullptr;
        // Stops the test here when the template fails to build, since the next line dereferences
        // t.
        ASSERT_TRUE(t);
        TextRequest req = TextFit::requestFor(*t, {100, 40}, 0.5f);
        EXPECT_EQ(req.effects.outline, c.outline);
        EXPECT_EQ(req.effects.hasOutline(), c.outline > 0);
        EXPECT_EQ(req.effects.shadowX, c.shadowX);
        EXPECT_EQ(req.effects.shadowY, c.shadowY) << "pictures count down, the canvas up";
        EXPECT_EQ(req.effects.hasShadow(), c.shadowX != 0 || c.shadowY != 0);
        GameObject::destroy(o);
    }
}

}  // namespace
}  // namespace bw
