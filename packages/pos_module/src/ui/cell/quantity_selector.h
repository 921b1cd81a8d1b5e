#pragma once

#include "core_base/src/value_object/quantity_element.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace core_module {
class PrimaryTextField;
}

namespace pos_module {

class FormattedInputValidator;
class QuantityStepButton;

// Minus, number field and plus for a fixed-point quantity. The owner updates it with new values;
// a new quantity replaces the text, even an edit in progress. Typing reports nothing; the buttons
// and leaving the field report the new value through onChanged.
class QuantitySelector : public QWidget {
    Q_OBJECT
public:
    struct Params {
        core_module::QuantityElement quantity;
        std::function<void(core_module::QuantityElement)> onChanged;
        std::optional<QString> max;  // decimal text
        core_module::QuantityElement min{10000, false};
        bool enable = true;
    };

    // Typing above this turns the text into it when no max is given.
    static inline const QString kDefaultTypingLimit = QStringLiteral("9999");

    explicit QuantitySelector(Params params, QWidget* parent = nullptr);

    void update(Params params);
    const Params& params() const { return params_; }

    core_module::PrimaryTextField* field() const { return field_; }
    QuantityStepButton* minusButton() const { return minus_; }
    QuantityStepButton* plusButton() const { return plus_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void onPlus();
    void onMinus();
    void focusNodeListener();
    core_module::QuantityElement typed() const;

    Params params_;
    core_module::PrimaryTextField* field_;
    FormattedInputValidator* validator_;
    QuantityStepButton* minus_;
    QuantityStepButton* plus_;
};

}  // namespace pos_module
