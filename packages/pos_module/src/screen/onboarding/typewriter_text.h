#pragma once

#include "zq_extensions_kit/src/function_ext.h"

#include <QLabel>

#include <chrono>
#include <functional>
#include <memory>

namespace pos_module {

// Types its text once, one character per 30 ms with the cursor "_" after the typed part; the
// cursor then blinks for the time of 8 more characters, the full text stays and the end is
// reported. A new key starts the typing again; the same key leaves it alone.
class TypewriterText : public QLabel {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kCharDelay{30};
    static constexpr int kBlinkChars = 8;
    static constexpr QChar kCursor = QLatin1Char('_');

    struct Params {
        // The clock of the typing; none: Qt timers.
        zq_extensions_kit::DebounceTimerFactory timers;
        std::function<void()> onFinished;
    };

    explicit TypewriterText(Params params, QWidget* parent = nullptr);
    ~TypewriterText() override;

    // Types `text` when `key` differs from the key typed last.
    void play(const QString& text, const QString& key);
    // Stops and forgets the key, so the next play types again.
    void reset();

    const QString& key() const { return key_; }
    const QString& fullText() const { return text_; }
    bool isFinished() const { return finished_; }

private:
    void step();
    void schedule();

    Params params_;
    QString text_;
    QString key_;
    int typed_ = 0;
    int blinks_ = 0;
    bool finished_ = false;
    std::unique_ptr<zq_extensions_kit::DebounceTimer> timer_;
};

}  // namespace pos_module
