/*
 * Supplies the interface tests with an engine and simulated pointer input. Each helper converts
 * canvas points to screen points, queues an event and steps one frame so that the interface
 * handles it before the next event.
 */
#include "UiFixture.h"

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"

namespace bw::test {

void UiFixture::makeEngine(int w, int h, const std::string& assetsDir) {
    // The old engine must be gone before its replacement is constructed.
    engine.reset();
    Log::setStderr(false);
    registerEngineComponents();
    EngineOptions o;
    o.width = w;
    o.height = h;
    o.assetsDir = assetsDir;
    engine = std::make_unique<Engine>(o);
    installEngineUi(*engine);
}

GameObject* UiFixture::build(const char* json) { return instantiateJson(Json::parse(json), nullptr, "test"); }

void UiFixture::pressRelease(Vec2 pressAt, Vec2 releaseAt) {
    auto& in = engine->inputState();
    in.push({PointerEvent::Down, Canvas::canvasToScreen(pressAt)});
    engine->step();
    in.push({PointerEvent::Up, Canvas::canvasToScreen(releaseAt)});
    engine->step();
}

void UiFixture::drag(Vec2 from, Vec2 to, int frames) {
    auto& in = engine->inputState();
    in.push({PointerEvent::Down, Canvas::canvasToScreen(from)});
    engine->step();
    for (int i = 1; i <= frames; ++i) {
        // With 4 frames the moves land at 1/4, 1/2, 3/4 and the full way, so the release happens
        // where the last move ended.
        float t = static_cast<float>(i) / static_cast<float>(frames);
        in.push({PointerEvent::Move, Canvas::canvasToScreen(from + (to - from) * t)});
        engine->step();
    }
    in.push({PointerEvent::Up, Canvas::canvasToScreen(to)});
    engine->step();
}

}  // namespace bw::test
