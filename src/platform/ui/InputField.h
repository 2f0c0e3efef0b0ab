// A one-line text entry. A tap on it gives it the focus (onSelect); while
// focused, typed text goes into it at the end (in the window build through
// the platform's text input, which is started for the focus; headless
// through UiSystem::typeText), Backspace removes the last character and Enter
// ends editing. Editing also ends when a press lands elsewhere or the field
// is switched off; onEndEdit then gets the text. Every change of the text
// runs onValueChanged.
//
// Each added character passes the filter (when set), which may refuse it
// (answer 0) or replace it, and the character limit (0 = none, counted in
// characters, not bytes). Control characters and line breaks are always
// refused. The shown Text has rich text switched off, so typed tags show as
// typed; the placeholder node is shown while the text is empty.
//
// Template: {"type": "InputField", "textComponent": "Text", "placeholder": "Placeholder",
//   "text": "", "characterLimit": 8, "interactable": true}
#pragma once
#include <functional>
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace bw {

class Text;

class InputField : public Component {
public:
    // Given the text so far, the index (in characters) the new one goes to, and
    // the new character: the character to insert, or 0 to refuse it.
    using Filter = std::function<char32_t(const std::string& text, int index, char32_t added)>;
    static constexpr float kCaretBlinkSeconds = 0.5f;
    static void describe(Fields<InputField>& f);

    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    int characterLimit = 0;
    bool interactable = true;
    UiEvent<const std::string&> onValueChanged{"InputField.onValueChanged"};
    UiEvent<const std::string&> onEndEdit{"InputField.onEndEdit"};
    UiEvent<> onSelect{"InputField.onSelect"};

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the character limit; the filter is for typing only); notifies when it changed.
    void setText(const std::string& t);
    void setTextWithoutNotify(const std::string& t);
    void setFilter(Filter f) { filter_ = std::move(f); }

    bool isFocused() const { return focused_; }
    // Takes the focus (ending another field's editing) and runs onSelect; nothing when already focused.
    void activate();
    // Ends editing: drops the focus and runs onEndEdit; nothing when not focused.
    void deactivate();

    // Typing while focused (ignored otherwise): appends what passes the filter and the limit.
    void insertText(const std::string& utf8);
    // Removes the last character.
    void backspace();

    void awake() override;
    void update(float dt) override;
    void onDisable() override { deactivate(); }

private:
    void assign(const std::string& t, bool notify);
    void refreshDisplay();

    std::string text_;
    Filter filter_;
    bool focused_ = false;
    float caretClock_ = 0;
    bool caretShown_ = false;
};

}  // namespace bw
