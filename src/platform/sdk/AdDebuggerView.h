// The desktop stand-in's mediation debugger: a full-screen list of the SDK's
// state (initialised, key present, each unit and what it holds, the stand-in's
// settings) with a close button. Unit ids and the key are never shown, only
// whether they are set.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace bw {

class GameObject;
class Text;

class AdDebuggerView {
public:
    ~AdDebuggerView();
    void open(const std::vector<std::string>& lines);
    // Replaces the lines shown.
    void refresh(const std::vector<std::string>& lines);
    // True once, on the frame after the close button was pressed (the view is gone then).
    bool tick();
    bool isOpen() const { return root_.get() != nullptr; }
    GameObject* root() const { return root_.get(); }
    void dismiss();

private:
    Ref<GameObject> root_;
    std::vector<Ref<Text>> rows_;
    bool closeAsked_ = false;
};

}  // namespace bw
