#pragma once

#include "user_module/src/presentation/screen/modify_password/modify_password_form.h"

#include <QWidget>

namespace user_module {

class ModifyPasswordBloc;

// The desktop layout: on a transparent background, a scrolling column with the bold heading, the
// three 320-wide fields and the submit button.
class ModifyPasswordDesktop : public QWidget {
    Q_OBJECT
public:
    ModifyPasswordDesktop(ModifyPasswordBloc& bloc, QWidget* parent = nullptr);

    ModifyPasswordForm* form() const { return form_; }

private:
    ModifyPasswordForm* form_;
};

}  // namespace user_module
