// Registration of the engine's own component types with the template loader.
#pragma once

namespace bw {

// Registers every engine component type under its template name: "Canvas",
// "Rect", "Image", "Text", "Button", "ScrollList", "Slider", "InputField",
// "MeshRenderer", "Camera", "Light" (idempotent).
void registerEngineComponents();

}  // namespace bw
