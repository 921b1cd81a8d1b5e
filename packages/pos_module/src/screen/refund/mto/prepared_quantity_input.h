#pragma once

#include "core_base/src/value_object/quantity_element.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace pos_module {

// The prepared-quantity stepper of one made-to-order line: minus, a decimal field, plus, in one
// framed row (red while the line shows an error). It reports each new answer; its owner sets the
// value back.
class PreparedQuantityInput : public QWidget {
    Q_OBJECT
public:
    struct Params {
        int64_t lineId = 0;
        std::optional<core_module::QuantityElement> value;
        core_module::QuantityElement max;
        bool hasError = false;
        std::function<void(std::optional<core_module::QuantityElement>)> onChanged;
    };

    explicit PreparedQuantityInput(Params params, QWidget* parent = nullptr);

    // A new value, maximum or error from the owner; the field follows a value it does not already
    // denote.
    void update(std::optional<core_module::QuantityElement> value, core_module::QuantityElement max,
                bool hasError);

    QLineEdit* field() const { return field_; }
    QPushButton* decrement() const { return minus_; }
    QPushButton* increment() const { return plus_; }
    QWidget* stepper() const { return stepper_; }

    // The answer a text stands for: none for an empty text or one that is no number (".").
    static std::optional<core_module::QuantityElement> answerOf(const QString& text);

private:
    void render();
    void typed(const QString& text);

    Params params_;
    QWidget* stepper_ = nullptr;
    QLineEdit* field_ = nullptr;
    QPushButton* minus_ = nullptr;
    QPushButton* plus_ = nullptr;
    bool setting_ = false;  // the owner's value is being written into the field
};

}  // namespace pos_module
