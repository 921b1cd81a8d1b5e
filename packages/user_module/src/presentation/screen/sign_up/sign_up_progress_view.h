#pragma once

#include "user_module/src/application/sign_up/sign_up_step.h"

#include <QWidget>

namespace user_module {

// The step header of the two later sign-up steps: marker 1 "Personal Profile", a dotted line,
// marker 2 "Company Info"; the current step's marker is filled dark.
class SignUpProgressView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 64;

    explicit SignUpProgressView(SignUpStep step, QWidget* parent = nullptr);

    SignUpStep step() const { return step_; }
    // 1 or 2 for the later steps, none at createAccount.
    int currentMarker() const;
    QColor lineColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SignUpStep step_;
};

}  // namespace user_module
