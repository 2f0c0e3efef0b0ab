/*
 * Shows a full-screen list of text lines with a close button. open() builds a fixed set of rows,
 * refresh() rewrites their texts in place, and tick() must be called regularly, because the button
 * only raises a flag that tick() acts on.
 */
#include "platform/sdk/AdDebuggerView.h"

#include "platform/core/GameObject.h"
#include "platform/sdk/AdUiKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace bw {
namespace {
constexpr int kRows = 18;
constexpr float kRowHeight = 56;
}  // namespace

AdDebuggerView::~AdDebuggerView() { dismiss(); }

void AdDebuggerView::dismiss() {
    if (GameObject* r = root_.get()) GameObject::destroy(r);
    root_.reset();
    rows_.clear();
}

void AdDebuggerView::open(const std::vector<std::string>& lines) {
    using namespace adui;
    // Opening again replaces the old screen instead of stacking a second one on it.
    dismiss();
    closeAsked_ = false;
    Vec2 layout = Canvas::layoutSize();
    GameObject* root = canvasRoot("AdDebugger", kOverlayOrder + 1);
    root_ = Ref<GameObject>(root);
    paint(fill(root, "bg"), rgb(0xf2f2f7), true);
    GameObject* bar = node(root, "bar", {layout.x, 120}, {0, 0.5f}, {0, 0.5f});
    paint(bar, rgb(0x1c1c28));
    label(fill(bar, "title"), "Mediation Debugger", 40, rgb(0xffffff), true);
    GameObject* close = node(bar, "btn_close", {160, 80}, {0.5f, 0}, {0.5f, 0}, {-16, 0});
    // Dismissing here would destroy the button while its own click is still being handled.
    button(close, rgb(0x35e0a1))->addListener([this] { closeAsked_ = true; });
    label(fill(close, "text"), "Close", 30, rgb(0x10202a), true);
    for (int i = 0; i < kRows; ++i) {
        GameObject* row = node(root, "row" + std::to_string(i), {layout.x - 60, kRowHeight - 6}, {0, 0.5f}, {0, 0.5f},
                               {0, -150 - i * kRowHeight});
        Text* t = label(row, "", 28, rgb(0x1c1c28));
        t->align = Text::Align::Left;
        rows_.push_back(Ref<Text>(t));
    }
    refresh(lines);
}

// Lines beyond kRows are not shown, and rows without a line are emptied, so a shorter list leaves
// no old text behind.
void AdDebuggerView::refresh(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (Text* t = rows_[i].get()) {
            const std::string& want = i < lines.size() ? lines[i] : std::string();
            if (t->text() != want) t->setText(want);
        }
}

// True only on the call that closes the screen.
bool AdDebuggerView::tick() {
    if (!isOpen() || !closeAsked_) return false;
    dismiss();
    return true;
}

}  // namespace bw
