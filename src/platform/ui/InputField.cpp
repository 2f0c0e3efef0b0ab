/*
 * Edits one line of text at its end and mirrors it, with a blinking caret, into a Text component.
 * text_ holds the real content; the caret exists only in the string refreshDisplay builds. Text
 * set by code goes through assign, typed text through insertText and backspace, and each path
 * updates text_ and the display before it notifies, so a handler sees the finished state.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Utf8.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace bw {
namespace {

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029; }

std::string encode(const std::u32string& cps) {
    std::string out;
    for (char32_t cp : cps) Utf8::append(out, cp);
    return out;
}

}  // namespace

void InputField::describe(Fields<InputField>& f) {
    f.ref("textComponent", &InputField::textComponent).ref("placeholder", &InputField::placeholder);
    f.add("characterLimit", &InputField::characterLimit).add("interactable", &InputField::interactable);
    // Written straight into text_, as the character limit may not have been read yet; awake
    // applies it.
    f.custom("text", [](InputField& in, const Json& j, BindContext&) { return fromJson(j, in.text_); });
}

void InputField::awake() {
    if (!textComponent) {
        if (GameObject* t = gameObject() ? gameObject()->find("Text") : nullptr)
            textComponent = Ref<Text>(t->getComponent<Text>());
    }
    if (!placeholder && gameObject()) placeholder = Ref<GameObject>(gameObject()->find("Placeholder"));
    if (Text* t = textComponent.get()) t->richText = false;
    assign(text_, false);
}

void InputField::assign(const std::string& t, bool notify) {
    std::u32string cps = Utf8::decode(t);
    if (characterLimit > 0 && cps.size() > static_cast<size_t>(characterLimit))
        cps.resize(static_cast<size_t>(characterLimit));
    std::string next = encode(cps);
    bool changed = next != text_;
    // t may be text_ itself, as in awake, so this comes after the last use of t.
    text_ = std::move(next);
    refreshDisplay();
    if (changed && notify) onValueChanged.invoke(text_);
}

void InputField::setText(const std::string& t) { assign(t, true); }
void InputField::setTextWithoutNotify(const std::string& t) { assign(t, false); }

void InputField::activate() {
    if (focused_ || !interactable || !isActiveAndEnabled()) return;
    if (UiSystem* ui = UiSystem::current()) ui->focus(this);
    focused_ = true;
    caretClock_ = 0;
    caretShown_ = true;
    refreshDisplay();
    onSelect.invoke();
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before anything is called, so a nested deactivate returns at once and onEndEdit runs
    // once.
    focused_ = false;
    caretShown_ = false;
    if (UiSystem* ui = UiSystem::current()) ui->unfocus(this);
    refreshDisplay();
    onEndEdit.invoke(text_);
}

void InputField::insertText(const std::string& utf8) {
    if (!focused_) return;
    std::u32string cps = Utf8::decode(text_);
    std::string before = text_;
    for (char32_t cp : Utf8::decode(utf8)) {
        if (isControl(cp)) continue;
        if (characterLimit > 0 && cps.size() >= static_cast<size_t>(characterLimit)) break;
        if (filter_) {
            // The filter sees the characters already accepted from this same call, and its answer
            // is checked again for control characters.
            cp = filter_(encode(cps), static_cast<int>(cps.size()), cp);
            if (cp == 0 || isControl(cp)) continue;
        }
        cps.push_back(cp);
    }
    text_ = encode(cps);
    caretClock_ = 0;
    caretShown_ = true;
    refreshDisplay();
    // One notification for the whole call, and none when every character was refused.
    if (text_ != before) onValueChanged.invoke(text_);
}

void InputField::backspace() {
    if (!focused_ || text_.empty()) return;
    std::u32string cps = Utf8::decode(text_);
    // Removes one code point, not one byte; a letter followed by a combining accent loses only the
    // accent.
    cps.pop_back();
    text_ = encode(cps);
    caretClock_ = 0;
    caretShown_ = true;
    refreshDisplay();
    onValueChanged.invoke(text_);
}

void InputField::update(float) {
    if (!focused_) return;
    caretClock_ += Time::unscaledDeltaTime();
    // One cycle is a second: a clock of 1.2 gives 0.2 and shows the caret, 1.7 gives 0.7 and hides
    // it.
    bool shown = std::fmod(caretClock_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    if (shown != caretShown_) {
        caretShown_ = shown;
        refreshDisplay();
    }
}

void InputField::refreshDisplay() {
    if (Text* t = textComponent.get()) {
        t->richText = false;
        t->setText(caretShown_ ? text_ + "|" : text_);
    }
    // Judged on text_, not on the shown string, so a focused empty field keeps its placeholder
    // beside the caret.
    if (GameObject* p = placeholder.get()) p->setActive(text_.empty());
}

}  // namespace bw
