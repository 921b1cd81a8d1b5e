#pragma once

class QWidget;

namespace core_module {
class PavuInputField;
}

namespace user_module {

class ModifyPasswordBloc;

// The three fields of a password change (the current password, the new one and its repetition),
// shared by the change-password page and the forced change. Each change sends all three texts to
// the bloc, the other two as the bloc holds them.
struct ModifyPasswordFields {
    core_module::PavuInputField* password = nullptr;
    core_module::PavuInputField* newPassword = nullptr;
    core_module::PavuInputField* confirm = nullptr;
};

ModifyPasswordFields modifyPasswordFields(ModifyPasswordBloc& bloc, QWidget* parent);

}  // namespace user_module
