#pragma once

#include <QStringList>
#include <QWidget>

namespace core_module {
class PavuInputField;
}

namespace user_module {

class SignUpBloc;
struct SignUpState;
class SignUpChoiceField;
class SignUpMainButton;
class SignUpPhoneField;

// The owner's profile step: first and last name, contact phone, role and "Next".
class SignUpPersonalProfileView : public QWidget {
    Q_OBJECT
public:
    explicit SignUpPersonalProfileView(SignUpBloc& bloc, QWidget* parent = nullptr);

    // The eight roles in the language in use; label and value are the same text.
    static QStringList roles();

    core_module::PavuInputField* firstNameField() const { return firstName_; }
    core_module::PavuInputField* lastNameField() const { return lastName_; }
    SignUpPhoneField* phoneField() const { return phone_; }
    SignUpChoiceField* roleField() const { return role_; }
    SignUpMainButton* nextButton() const { return next_; }

private:
    void render(const SignUpState& state);

    SignUpBloc& bloc_;
    core_module::PavuInputField* firstName_ = nullptr;
    core_module::PavuInputField* lastName_ = nullptr;
    SignUpPhoneField* phone_ = nullptr;
    SignUpChoiceField* role_ = nullptr;
    SignUpMainButton* next_ = nullptr;
};

}  // namespace user_module
