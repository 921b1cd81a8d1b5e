#pragma once

#include "core_base/src/bloc/bloc.h"
#include "core_module/src/ui/gesture/named_tap_area.h"
#include "user_module/src/application/login/login_event.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class QLabel;

namespace core_module {
class TWElevatedButton;
}

namespace user_module {

// What a step view reads and feeds: the sign-in page's LoginBloc.
using LoginStepBloc = core_module::Bloc<LoginEvent, LoginState>;

QLabel* loginStepHeading(const QString& text, QWidget* parent = nullptr);
// The "Sign in with a different account" link, adding LoginSignOtherAccount.
QWidget* loginStepOtherAccountLink(LoginStepBloc& bloc, QWidget* parent = nullptr);
// A choosing step's column in `view`: its heading, its own widgets, then the other-account link.
void layOutLoginStep(QWidget* view, LoginStepBloc& bloc, const QString& heading,
                     std::initializer_list<QWidget*> body);

// The main button of the sign-in screens, in the theme colours of `themed`: the theme colour while
// active, its light variant (and no action) otherwise; a spinner while loading.
core_module::TWElevatedButton* loginMainButton(const QWidget& themed, const QString& text, bool active,
                                               bool loading, std::function<void()> onTap, QWidget* parent);

// The steps' "Continue" (or the form's own text): the theme colour while a choice is made, its
// light variant (and no action) while none is; busy and deaf while loading.
class LoginStepContinueButton : public QWidget {
    Q_OBJECT
public:
    explicit LoginStepContinueButton(std::function<void()> onTap, QWidget* parent = nullptr);
    LoginStepContinueButton(QString text, std::function<void()> onTap, QWidget* parent = nullptr);

    void setLook(bool active, bool loading);
    bool isActive() const { return active_; }
    core_module::TWElevatedButton* button() const { return button_; }
    // A tap as a person makes it: nothing while inactive or loading.
    void tap();

private:
    QString text_;
    std::function<void()> onTap_;
    core_module::TWElevatedButton* button_ = nullptr;
    bool active_ = false;
    bool loading_ = false;
    bool built_ = false;
};

// A step's choice before Continue: it starts again from the state's choice each time the step is
// entered, and stays while the step does.
template <class T>
class LoginStepChoice {
public:
    LoginStepChoice(LoginStepper step, const LoginState& state, std::optional<T> initial)
        : step_(step), last_(state.stepper), chosen_(std::move(initial)) {}

    // Each render's first line; `stateChoice` gives the state's choice when the step is entered.
    template <class StateChoice>
    void follow(const LoginState& state, StateChoice stateChoice) {
        if (state.stepper == step_ && last_ != step_) chosen_ = stateChoice(state);
        last_ = state.stepper;
    }
    const std::optional<T>& chosen() const { return chosen_; }
    void choose(T value) { chosen_ = std::move(value); }
    // The shown item at `index` when it may be chosen: whether it now is.
    template <class Disabled>
    bool chooseAt(const std::vector<T>& shown, int index, Disabled isDisabled) {
        if (index < 0 || static_cast<size_t>(index) >= shown.size()) return false;
        const T& item = shown[static_cast<size_t>(index)];
        if (isDisabled(item)) return false;
        chosen_ = item;
        return true;
    }
    bool isChosen(const T& item) const { return chosen_ && chosen_->id == item.id; }

private:
    LoginStepper step_;
    LoginStepper last_;
    std::optional<T> chosen_;
};

// A choosing grid's cells over `shown`: `cellOf(item, chosen)` under the item's name, a tap
// giving its index.
template <class T, class CellOf, class NameOf>
std::vector<QWidget*> loginChoiceCells(const std::vector<T>& shown, const LoginStepChoice<T>& choice,
                                       CellOf cellOf, NameOf nameOf, std::function<void(int)> onTap) {
    std::vector<QWidget*> cells;
    for (size_t i = 0; i < shown.size(); ++i)
        cells.push_back(core_module::namedTapArea(cellOf(shown[i], choice.isChosen(shown[i])),
                                                  nameOf(shown[i]),
                                                  [onTap, i] { onTap(static_cast<int>(i)); }));
    return cells;
}

// Subscribes `view` to the bloc's states for as long as both live; `render` runs on each.
void listenLoginStates(QWidget* view, LoginStepBloc& bloc, std::function<void(const LoginState&)> render);

}  // namespace user_module
