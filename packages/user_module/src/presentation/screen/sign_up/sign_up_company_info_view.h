#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

namespace core_module {
class PavuInputField;
}
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace user_module {

class SignUpBloc;
struct SignUpState;
class SignUpChoiceField;
class SignUpMainButton;

// The first company step: its name, country, industry, size, the challenges to solve, the system
// in use, and "Complete Setup" fixed below the scrolling part.
class SignUpCompanyInfoView : public QWidget {
    Q_OBJECT
public:
    explicit SignUpCompanyInfoView(SignUpBloc& bloc, QWidget* parent = nullptr);

    static QStringList employeeValues();
    static QStringList challenges();
    static QStringList usingSystems();

    core_module::PavuInputField* companyNameField() const { return companyName_; }
    SignUpChoiceField* countryField() const { return country_; }
    SignUpChoiceField* industryField() const { return industry_; }
    SignUpChoiceField* employeesField() const { return employees_; }
    SignUpChoiceField* usingSystemField() const { return usingSystem_; }
    const QList<zu_devora_zar::SingleGestureDetector*>& challengeRows() const { return challengeRows_; }
    // Whether the row shows its ticked picture.
    bool challengeTicked(int index) const;
    SignUpMainButton* completeButton() const { return complete_; }

private:
    void render(const SignUpState& state);

    SignUpBloc& bloc_;
    core_module::PavuInputField* companyName_ = nullptr;
    SignUpChoiceField* country_ = nullptr;
    SignUpChoiceField* industry_ = nullptr;
    SignUpChoiceField* employees_ = nullptr;
    SignUpChoiceField* usingSystem_ = nullptr;
    QList<zu_devora_zar::SingleGestureDetector*> challengeRows_;
    QList<QWidget*> challengeBoxes_;
    QList<bool> ticked_;
    SignUpMainButton* complete_ = nullptr;
};

}  // namespace user_module
