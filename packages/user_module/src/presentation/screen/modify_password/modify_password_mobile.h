#pragma once

#include "user_module/src/presentation/screen/modify_password/modify_password_form.h"

#include <QWidget>

namespace user_module {

class ModifyPasswordBloc;

// The mobile layout: an app bar titled "Change Password", a scrolling white card with the three
// fields, and a fixed white bar below with the 46-high submit button.
class ModifyPasswordMobile : public QWidget {
    Q_OBJECT
public:
    ModifyPasswordMobile(ModifyPasswordBloc& bloc, QWidget* parent = nullptr);

    ModifyPasswordForm* form() const { return form_; }

private:
    ModifyPasswordForm* form_;
};

}  // namespace user_module
