// A short message that floats up from where its template places it and vanishes.
#pragma once
#include <sstream>
#include <string>

namespace bw {

class GameObject;

class ToastScript {
public:
    // Shows a toast with the text form of `text`. Toasts do not queue.
    static void show(const std::string& text);
    template <class T>
    static void show(const T& value) {
        std::ostringstream os;
        os << value;
        show(os.str());
    }
    // The "Canvas_High" node, found on first use.
    static GameObject* s_canvas();
};

}  // namespace bw
