/*
 * Lets the user pick one store of the state's company and sends it to the bloc on Continue. Each
 * state runs through render, which updates the choice, copies the stores into shown_ and then
 * replaces the drop-down. Menu entries carry positions in shown_, so the list and the menu have to
 * be renewed together. Picking an entry changes only the local choice; the bloc hears of it when
 * Continue is tapped.
 */
#include "user_module/src/presentation/view/login_step/login_store_view.h"

#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "user_module/generated/l10n/user_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace user_module {

namespace {

std::vector<data_module::StoreEntity> loginStoreViewStores(const LoginState& state) {
    // A missing company and a missing store list both count as no stores, like an empty list.
    if (!state.company || !state.company->stores) return {};
    return {state.company->stores->begin(), state.company->stores->end()};
}

QString loginStoreViewName(const data_module::StoreEntity& store) {
    return QString::fromStdString(store.storeName.value_or(std::string()));
}

}  // namespace

std::optional<data_module::StoreEntity> loginStoreViewFirstStore(const LoginState& state) {
    const auto stores = loginStoreViewStores(state);
    if (stores.empty()) return std::nullopt;
    return stores.front();
}

// follow() picks again only when the stepper moves to the store step, so a view built while
// already there needs its first store passed in here. pickerLayout_ has to exist before the first
// render, which adds the menu to it.
LoginStoreView::LoginStoreView(LoginStepBloc& bloc, QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      choice_(LoginStepper::store, bloc.state(), loginStoreViewFirstStore(bloc.state())),
      empty_(new QLabel(user_module::UserTexts::current().you_have_no_available_stores(), this)),
      pickerBox_(new QWidget(this)),
      continue_(new LoginStepContinueButton(
          [this] {
              if (choice_.chosen()) bloc_.add(LoginDidSelectedStore{*choice_.chosen()});
          },
          this)) {
    const user_module::UserTexts s = user_module::UserTexts::current();
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    pickerLayout_ = new QVBoxLayout(pickerBox_);
    pickerLayout_->setContentsMargins(0, 0, 0, 0);
    pickerLayout_->addWidget(new QLabel(s.store_name(), pickerBox_));
    layOutLoginStep(this, bloc_, s.choose_your_store(), {empty_, pickerBox_, continue_});
    render(bloc_.state());
    listenLoginStates(this, bloc_, [this](const LoginState& state) { render(state); });
}

QString LoginStoreView::shownStoreName() const {
    return shownName_ ? shownName_->text() : QString();
}

void LoginStoreView::render(const LoginState& state) {
    // Order matters: rebuildPicker reads both the choice and shown_, and the button's look depends
    // on the choice follow() may have reset.
    choice_.follow(state, &loginStoreViewFirstStore);
    shown_ = loginStoreViewStores(state);
    empty_->setVisible(shown_.empty());
    pickerBox_->setVisible(!shown_.empty());
    rebuildPicker();
    continue_->setLook(choice_.chosen().has_value(), state.isLoading);
}

void LoginStoreView::rebuildPicker() {
    if (picker_) {
        picker_->hide();
        picker_->deleteLater();
    }
    QList<core_module::PavuSelector> items;
    // The position serves as the value, so two stores of one name stay distinct entries.
    for (size_t i = 0; i < shown_.size(); ++i)
        items.append({loginStoreViewName(shown_[i]), QVariant::fromValue<qulonglong>(i)});
    // Captured by value below: the closed box shows the view's own choice and ignores the option
    // the menu passes to the builder.
    const QString chosenName = choice_.chosen() ? loginStoreViewName(*choice_.chosen()) : QString();
    core_module::PavuInputDropMenu::Params params;
    params.items = items;
    params.showSearch = true;
    params.searchHint = user_module::UserTexts::current().search_store_name();
    params.builder = [this, chosenName](const std::optional<core_module::PavuSelector>&) -> QWidget* {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("loginStorePickerBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral(
            "#loginStorePickerBox { background: white; border: 1px solid #E7E7E7; border-radius: 6px; }"));
        auto* row = new QHBoxLayout(box);
        shownName_ = new QLabel(chosenName, box);
        row->addWidget(shownName_, 1);
        row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_down.svg"), QSizeF(18, 18)));
        return box;
    };
    params.onChanged = [this](const core_module::PavuSelector& option) {
        const auto index = static_cast<size_t>(option.value.toULongLong());
        // With three stores, positions 0 to 2 pass and 3 is dropped. The redraw is queued with
        // this view as context, so it does not run once the view is gone.
        if (index >= shown_.size()) return;
        choice_.choose(shown_[index]);
        // the menu that reports is rebuilt after its report
        QTimer::singleShot(0, this, [this] { render(bloc_.state()); });
    };
    picker_ = new core_module::PavuInputDropMenu(std::move(params), pickerBox_);
    picker_->setAccessibleName(user_module::UserTexts::current().store_name());
    pickerLayout_->addWidget(picker_);
}

}  // namespace user_module
