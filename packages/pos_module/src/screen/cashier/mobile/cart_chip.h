#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

// One chip of the narrow cart page: a white pill in a pale red frame with a picture and one line
// of text, cut with an ellipsis beyond its width limit, then a red close mark. Taps on the pill
// and on the mark each ignore repeats within 150 ms.
class CartChip : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString icon;
        QString kind;  // its name while its text is empty: "Customer"
        std::function<void()> onTap;
        std::function<void()> onClose;
    };

    explicit CartChip(Params params, QWidget* parent = nullptr);

    void setText(const QString& text, int maxTextWidth);
    const QString& text() const { return text_; }
    // The text as shown, after the cut.
    QString shownText() const;
    zu_devora_zar::SingleGestureDetector* pill() const { return pill_; }
    zu_devora_zar::SingleGestureDetector* closeMark() const { return close_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QString kind_;
    QLabel* label_ = nullptr;
    zu_devora_zar::SingleGestureDetector* pill_ = nullptr;
    zu_devora_zar::SingleGestureDetector* close_ = nullptr;
};

}  // namespace pos_module
