#pragma once

#include "user_module/src/application/forgot_password/forgot_password_step.h"
#include "user_module/src/application/forgot_password/ticker_util.h"

#include <QWidget>

#include <memory>

class QScrollArea;

namespace core_module {
class PavuCard;
class ResponsiveWrapper;
}  // namespace core_module

namespace user_module {

class ForgotPasswordBloc;
class ForgotPasswordNavigation;
struct ForgotPasswordInitialState;

// The page's content for the bloc's state: one of the four views, or an empty box while the
// bloc has not started its step. A view is made once for its state kind and then follows it.
class ForgotPasswordContent : public QWidget {
    Q_OBJECT
public:
    ForgotPasswordContent(ForgotPasswordBloc& bloc, QWidget* parent = nullptr);

    // The view shown now, or null for the empty box.
    QWidget* view() const { return view_; }

private:
    void render();

    ForgotPasswordBloc& bloc_;
    QScrollArea* scroll_ = nullptr;
    QWidget* view_ = nullptr;
    int shownKind_ = -1;
};

// One password-recovery step: owns the step's ForgotPasswordBloc. The desk layout centres the
// content on a white card exactly 440 wide over a light grey page; the mobile one is a white page
// under the POS app bar.
class ForgotPasswordPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDeskCardWidth = 440;

    struct Params {
        ForgotPasswordStep step;
        std::shared_ptr<ForgotPasswordNavigation> navigation;  // none: the application's
        std::shared_ptr<TickerClock> clock;                    // none: a Qt timer
    };

    explicit ForgotPasswordPage(Params params, QWidget* parent = nullptr);
    ~ForgotPasswordPage() override;

    ForgotPasswordBloc& bloc() const { return *bloc_; }
    core_module::ResponsiveWrapper* wrapper() const { return wrapper_; }
    QWidget* deskCard() const { return deskCard_; }
    // The content of the layout shown (the desk one).
    ForgotPasswordContent* content() const { return deskContent_; }

private:
    std::unique_ptr<ForgotPasswordBloc> bloc_;
    core_module::ResponsiveWrapper* wrapper_ = nullptr;
    QWidget* deskCard_ = nullptr;
    ForgotPasswordContent* deskContent_ = nullptr;
};

}  // namespace user_module
