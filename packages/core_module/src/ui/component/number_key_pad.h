#pragma once

#include <QMargins>
#include <QWidget>

#include <functional>

namespace core_module {

// The cashier's numeric key pad. It only reports keys: digits and "." to onInput, "+10".."+100"
// to onQuickAmount (without the plus), the delete key to onDelete. The owner keeps the number.
class NumberKeyPad : public QWidget {
    Q_OBJECT
public:
    static constexpr int kKeyHeight = 46;
    static constexpr int kKeyGap = 12;
    static constexpr int kRowGap = 8;

    struct Params {
        std::function<void(const QString&)> onInput;
        std::function<void(const QString&)> onQuickAmount;
        std::function<void()> onDelete;
        std::function<void()> onBack;
        std::function<void()> onConfirm;
        bool showQuickAmounts = false;
        bool showActions = false;
        bool confirmEnabled = false;
        QMargins padding;
    };

    explicit NumberKeyPad(Params params, QWidget* parent = nullptr);

    // The key of the given text ("" for delete), or null.
    QWidget* key(const QString& text) const;
    QWidget* backButton() const { return back_; }
    QWidget* confirmButton() const { return confirm_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* makeKey(const QString& text);

    Params params_;
    QHash<QString, QWidget*> keys_;
    QWidget* back_ = nullptr;
    QWidget* confirm_ = nullptr;
};

}  // namespace core_module
