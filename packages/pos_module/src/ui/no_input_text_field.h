#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace zu_devora_zar {
class SingleGestureDetector;
}
namespace core_module {
class TextView;
}

namespace pos_module {

// A field that shows a value chosen elsewhere (a date range, a picked store) and takes no typing:
// the text, or the hint in grey while it is empty, with optional leading and trailing parts and
// a clear icon.
class NoInputTextField : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString text;
        QString hint;
        QWidget* leading = nullptr;
        QWidget* trailing = nullptr;
        bool showClear = false;
        std::function<void()> onClear;
    };

    explicit NoInputTextField(Params params, QWidget* parent = nullptr);

    // A text that differs from the shown one replaces it.
    void setText(const QString& text);
    const QString& text() const { return text_; }
    // What the field shows: the text, or the hint while the text is empty.
    QString shownText() const;
    bool showsHint() const { return text_.isEmpty(); }
    // Null while hidden.
    zu_devora_zar::SingleGestureDetector* clearButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void render();

    Params params_;
    QString text_;
    core_module::TextView* label_;
    zu_devora_zar::SingleGestureDetector* clear_;
};

}  // namespace pos_module
