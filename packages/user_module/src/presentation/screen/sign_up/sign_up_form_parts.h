#pragma once

#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "user_module/src/application/sign_up/sign_up_step.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace data_module {
struct CountryEntity;
}
namespace core_module {
class PavuInputField;
class TWElevatedButton;
}  // namespace core_module

namespace user_module {

class SignUpBloc;
struct SignUpState;
class CountryPicker;

// A required one-line text field of the sign-up forms (at most 100 characters); every change
// sends the whole text.
struct SignUpTextFieldParams {
    QString label;
    QString hint;
    QString value;
    std::function<void(const QString&)> onChanged;
    bool obscureText = false;
};
core_module::PavuInputField* signUpTextField(SignUpTextFieldParams params, QWidget* parent = nullptr);

// The scrolling column a sign-up view fills: the view's own layout holds the scroll area, which
// holds the column's widget.
QVBoxLayout* signUpScrollColumn(QWidget* view, int left, int top, int right, int bottom);
// A bold centred heading of that pixel size.
QLabel* signUpHeading(const QString& text, int pixelSize, QWidget* parent);
// The top of the two later steps: the progress markers, the heading and its description.
void addSignUpStepHeader(QVBoxLayout* column, SignUpStep viewStep, const QString& title,
                         const QString& description);

// A required choice field: a drop menu over a field that takes no typing, showing the choice or
// the hint and an arrow pointing right. The owner sets its items and value from each state.
class SignUpChoiceField : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString label;
        QString hint;
        bool showSearch = false;
        std::function<bool(const QVariant&, const QString&)> searchMatcher;
        std::function<QWidget*(const core_module::PavuSelector&, bool chosen, int index)> itemBuilder;
        std::function<void(const core_module::PavuSelector&)> onChanged;
    };

    explicit SignUpChoiceField(Params params, QWidget* parent = nullptr);

    // Rebuilds the menu only when something it shows changed.
    void set(QList<core_module::PavuSelector> items, std::optional<QVariant> value, QString shown);

    core_module::PavuInputDropMenu* menu() const { return menu_; }
    const QList<core_module::PavuSelector>& items() const { return items_; }
    const QString& shown() const { return shown_; }
    // As if the user chose the item in the open menu.
    void choose(const core_module::PavuSelector& item);

private:
    Params params_;
    QVBoxLayout* column_;
    core_module::PavuInputDropMenu* menu_ = nullptr;
    QList<core_module::PavuSelector> items_;
    std::optional<QVariant> value_;
    QString shown_;
    bool built_ = false;
};

// The main button of a step: theme colour while its condition holds, grey otherwise; it acts
// only when given an action; a spinner before the text while loading.
class SignUpMainButton : public QWidget {
    Q_OBJECT
public:
    SignUpMainButton(QString text, QWidget* parent = nullptr);

    void set(bool condition, bool loading, std::function<void()> action);

    core_module::TWElevatedButton* button() const { return button_; }
    bool condition() const { return condition_; }
    bool hasAction() const { return hasAction_; }
    bool loading() const { return loading_; }
    QColor color() const;

private:
    QString text_;
    QVBoxLayout* column_;
    core_module::TWElevatedButton* button_ = nullptr;
    bool built_ = false;
    bool condition_ = false;
    bool loading_ = false;
    bool hasAction_ = false;
};

// The grey used by a main button whose condition does not hold.
QColor signUpInactiveColor();

// The country menu's search: the countries whose mobileCode holds the typed text, trimmed.
bool signUpCountryMatches(const QVariant& country, const QString& typed);
// A country menu row: the flag and the name, the current country highlighted.
QWidget* signUpCountryRow(const core_module::PavuSelector& item, bool chosen, int index);

// The phone field: the country menu (flag and dialling code) before the number, shared by the
// first and second step; the number and the country go to the sign-up bloc as they change.
class SignUpPhoneField : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString label;
        QString hint;
    };

    SignUpPhoneField(Params params, SignUpBloc& bloc, const SignUpState& state, QWidget* parent = nullptr);

    void render(const SignUpState& state);

    QLineEdit* numberBox() const;
    core_module::PavuInputField* numberField() const { return number_; }
    CountryPicker* countryMenu() const { return country_; }

private:
    core_module::PavuInputField* number_;
    CountryPicker* country_;
};

}  // namespace user_module
