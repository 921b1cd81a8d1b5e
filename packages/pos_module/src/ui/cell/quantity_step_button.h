#pragma once

#include "core_module/src/ui/button/touch_target.h"

#include <QAbstractButton>
#include <QColor>

namespace pos_module {

// A square button of the quantity selector with a thin border and a plus or minus icon.
class QuantityStepButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Sign { minus, plus };
    struct Look {
        QColor fill;
        QColor border;
        QColor icon;
        bool operator==(const Look&) const = default;
    };

    explicit QuantityStepButton(Sign sign, QWidget* parent = nullptr);

    void setLook(const Look& look);
    const Look& look() const { return look_; }
    QSize sizeHint() const override { return {core_module::kMinTouchTarget, core_module::kMinTouchTarget}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Sign sign_;
    Look look_;
};

}  // namespace pos_module
