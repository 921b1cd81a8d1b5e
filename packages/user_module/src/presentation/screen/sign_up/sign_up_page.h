#pragma once

#include "user_module/src/application/sign_up/sign_up_step.h"

#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QVBoxLayout;

namespace core_module {
class PavuAppBar;
}

namespace user_module {

class SignUpBloc;
struct SignUpState;
class SignUpRouteArgs;

// The sign-up page: one view per step over one SignUpBloc. A back request never closes it by
// itself: back moves one step towards the opening step and closes the page only there.
class SignUpPage : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::string token;
        int64_t enterpriseId = 0;
        std::string enterpriseName;
        SignUpStep viewStep = SignUpStep::createAccount;
    };

    explicit SignUpPage(Params params, QWidget* parent = nullptr);
    ~SignUpPage() override;

    static Params paramsOf(const SignUpRouteArgs& args);

    SignUpBloc& bloc() const { return *bloc_; }
    // The app bar while shown (the two later steps), else null.
    core_module::PavuAppBar* appBar() const { return appBar_; }
    QWidget* backControl() const { return back_; }
    // The view of the step shown now.
    QWidget* currentView() const { return view_; }
    SignUpStep shownStep() const { return shownStep_; }

    // A back request (system back, the app bar's back): `didPop` tells whether the route has
    // already gone, `result` is the pop's result.
    void onPopInvokedWithResult(bool didPop, std::optional<QVariant> result);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render(const SignUpState& state);
    void showStep(SignUpStep step);

    std::unique_ptr<SignUpBloc> bloc_;
    QVBoxLayout* column_ = nullptr;
    core_module::PavuAppBar* appBar_ = nullptr;
    QWidget* back_ = nullptr;
    QWidget* view_ = nullptr;
    SignUpStep shownStep_ = SignUpStep::createAccount;
};

}  // namespace user_module
