#include "pos_module/src/screen/onboarding/typewriter_text.h"

namespace pos_module {

TypewriterText::TypewriterText(Params params, QWidget* parent) : QLabel(parent), params_(std::move(params)) {
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    if (!params_.timers) params_.timers = &zq_extensions_kit::qtDebounceTimer;
}

TypewriterText::~TypewriterText() = default;

void TypewriterText::play(const QString& text, const QString& key) {
    if (!key_.isNull() && key == key_) return;
    key_ = key;
    text_ = text;
    typed_ = 0;
    blinks_ = 0;
    finished_ = false;
    setText(QString(kCursor));
    schedule();
}

void TypewriterText::reset() {
    timer_.reset();
    key_ = QString();
    text_.clear();
    finished_ = false;
    clear();
}

void TypewriterText::schedule() {
    // a timer that fires after this label is gone never reaches it: destroying the handle cancels it
    timer_ = params_.timers(kCharDelay, [this] { step(); });
}

void TypewriterText::step() {
    if (typed_ < text_.size()) {
        ++typed_;
        setText(text_.left(typed_) + kCursor);
        schedule();
        return;
    }
    // the cursor blinks for the time of kBlinkChars more characters, the last of them included
    if (++blinks_ < kBlinkChars) {
        setText(blinks_ % 2 ? text_ : text_ + kCursor);
        schedule();
        return;
    }
    timer_.reset();
    setText(text_);
    finished_ = true;
    if (params_.onFinished) params_.onFinished();
}

}  // namespace pos_module
