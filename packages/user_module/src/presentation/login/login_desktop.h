#pragma once

#include "user_module/src/presentation/login/login_layout.h"

namespace user_module {

class LoginGuideView;

// The desktop layout of the sign-in page: the guide panel on the left half; on the right the
// language menu, the back arrow, the logo, the heading and the view of the current step.
class LoginDesktop : public LoginLayout {
    Q_OBJECT
public:
    LoginDesktop(LoginStepBloc& bloc, LoginTabController& tabs, QWidget* parent = nullptr);

    LoginGuideView* guide() const { return guide_; }

private:
    LoginGuideView* guide_ = nullptr;
};

}  // namespace user_module
