#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "core_module/src/helper/input_formatters.h"
#include "core_module/src/ui/button/touch_target.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace erp_module {

// The quantity stepper of a goods row: minus, the typed quantity, plus. The buttons report the
// value one below (not under 1, or 0 when zero is allowed) or one above; typing reports each
// accepted text at once, and leaving the field normalises an empty text (and 0 without zero
// allowed). A text that is no quantity the field takes ("1e30", "-3", "1.5e3", 12 decimals) stays
// as typed with its message, and is reported as a quantity past the range, never as a reading of
// it (1500, a rounded figure), for every document's save to refuse alike. The text and value
// stay between renders; the owner's value rewrites them only when it differs from the owner's
// previous one. Disabled, the buttons are drawn faint and do nothing.
class GoodsQuantitySelector : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDisabledAlpha = 50;
    static constexpr int kButtonSide = core_module::kMinTouchTarget;

    // The width of a stepper whose number field is `fieldWidth` wide.
    static constexpr int widthAround(int fieldWidth) { return fieldWidth + 2 * kButtonSide; }

    struct Params {
        core_module::QuantityElement quantity;
        std::function<void(core_module::QuantityElement)> onChanged;
        bool allowZero = false;
        bool enable = true;
        // The row the stepper counts for, in its controls' names ("Increase Bar Soap"): several
        // steppers on one screen stay apart. Empty: the plain names.
        QString rowName;
    };

    explicit GoodsQuantitySelector(Params params, QWidget* parent = nullptr);

    // The owner's render with new parameters.
    void rebuild(Params params);

    QLineEdit* textBox() const { return field_; }
    QWidget* minusButton() const { return minus_; }
    QWidget* plusButton() const { return plus_; }
    core_module::QuantityElement quantity() const { return quantity_; }
    // Why the typed text is no quantity, while it stays as typed.
    const std::optional<QString>& refusal() const { return refusal_; }
    // The first refusal among the steppers inside `area`, told again; true when there was one.
    static bool tellsRefusalIn(const QWidget* area);
    // The alpha the buttons are drawn with: 255, or kDisabledAlpha when disabled.
    int buttonAlpha() const;

    void decrease();
    void increase();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edited(const QString& text);
    void focusLeft();
    void refuseTyped(const QString& text);
    void showRefusal(std::optional<QString> message);
    void setText(const QString& text);
    void report();
    void applyEnable();
    void applyNames();

    Params params_;
    core_module::QuantityElement quantity_;
    core_module::TextEditingValue lastValue_;
    std::optional<QString> refusal_;  // why the typed text is not a quantity, while it stays
    QLineEdit* field_ = nullptr;
    QWidget* minus_ = nullptr;
    QWidget* plus_ = nullptr;
};

}  // namespace erp_module
