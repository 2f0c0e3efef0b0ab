// A booted game in a debug configuration with its tester panel, and pointer
// gestures in interface coordinates.
#pragma once
#include <string>

#include "boot/DebugPanelScript.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "profile/Config.h"
#include "support/ScreenFixture.h"

namespace bw::test {

class DebugPanelFixture {
public:
    DebugPanelFixture() { Config::getConfigData().isDebug = true; }
    ScreenFixture fx;
    DebugPanelScript* panel() { return DebugPanelScript::s_instance(); }
    // Press at `from`, move and release at `to`, one frame each.
    void swipe(Vec2 from, Vec2 to) {
        InputState& in = fx.tg().engine().inputState();
        in.push({PointerEvent::Down, Canvas::canvasToScreen(from)});
        fx.frames(1);
        in.push({PointerEvent::Move, Canvas::canvasToScreen(to)});
        fx.frames(1);
        in.push({PointerEvent::Up, Canvas::canvasToScreen(to)});
        fx.frames(2);
    }
    Button* button(const std::string& name) {
        GameObject* node = panel()->gameObject()->find("panel/" + name);
        return node ? node->getComponent<Button>() : nullptr;
    }
    // A tap on the button, as a tester's finger.
    void tapButton(const std::string& name) {
        fx.tap(centreOf(button(name)->gameObject()));
        fx.frames(1);
    }
};

}  // namespace bw::test
