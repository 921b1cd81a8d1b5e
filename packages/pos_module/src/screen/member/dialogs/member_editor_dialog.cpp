#include "pos_module/src/screen/member/dialogs/member_editor_dialog.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "data_module/src/helper/date_text.h"
#include "pos_module/src/screen/member/editor/member_editor_bloc.h"
#include "pos_module/src/screen/member/page/member_editor_page.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::PavuInputField;

QString memberEditorDialogText(const std::optional<std::string>& text) {
    return QString::fromStdString(text.value_or(""));
}

PavuInputField* memberEditorDialogField(const QString& label, bool required) {
    auto* field = new PavuInputField({.label = label, .isRequired = required});
    field->setAccessibleName(label);
    field->textBox()->setAccessibleName(label);
    return field;
}

// A field's parameters for the current value; the typed text survives an echo of it.
PavuInputField::Params memberEditorDialogParams(const QString& label, bool required, const QString& value,
                                                bool enabled, std::function<void(const QString&)> onChanged) {
    PavuInputField::Params params;
    params.label = label;
    params.isRequired = required;
    params.value = value;
    params.enabled = enabled;
    params.onChanged = std::move(onChanged);
    return params;
}

// A clearable drop menu put in place of `slot` at that cell of the grid.
void placeMemberEditorMenu(QObject* context, QGridLayout* grid, core_module::PavuInputDropMenu*& slot,
                           core_module::PavuInputDropMenu::Params params, const QString& label,
                           std::function<void()> clear, int row, int column) {
    const auto s = core_module::S::current();
    params.builder = [context, label, s,
                      clear](const std::optional<core_module::PavuSelector>& chosen) -> QWidget* {
        return new core_module::PavuInputDropMenuContent(
            {.label = label,
             .value = chosen ? std::optional(chosen->label) : std::nullopt,
             .hintText = s.select(),
             .showClear = chosen.has_value(),
             // later: the menu may be reporting the tap that clears it
             .onClear = [context, clear] { QTimer::singleShot(0, context, clear); }});
    };
    auto* menu = new core_module::PavuInputDropMenu(std::move(params));
    menu->setAccessibleName(label);
    if (slot) {
        grid->removeWidget(slot);
        slot->deleteLater();
    }
    slot = menu;
    grid->addWidget(slot, row, column);
}

}  // namespace

MemberEditorDialog::MemberEditorDialog(bool showConfirmAndOrder,
                                       std::optional<data_module::MemberEntity> member, Slot slot,
                                       QWidget* parent)
    : PosDialogFrame(
          {.title = member ? core_module::S::current().edit_member() : core_module::S::current().add_member(),
           .width = kWidth},
          parent),
      slot_(std::move(slot)) {
    const auto s = core_module::S::current();
    setObjectName(QStringLiteral("MemberEditorDialog"));
    birthdayLocked_ = member && member->birthday && !member->birthday->empty();
    bloc_ = std::make_unique<MemberEditorBloc>(member);
    bloc_->setOnSaved([this](const MemberEditorResult& result) { saved(result); });

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(560);
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("memberEditorForm"));
    form->setAttribute(Qt::WA_StyledBackground);
    form->setStyleSheet(QStringLiteral("#memberEditorForm { background: #F7F8FA; border-radius: 8px; }"));
    grid_ = new QGridLayout(form);
    grid_->setContentsMargins(24, 16, 24, 16);
    grid_->setHorizontalSpacing(60);
    grid_->setVerticalSpacing(16);
    grid_->setColumnStretch(0, 1);
    grid_->setColumnStretch(1, 1);
    scroll->setWidget(form);
    body()->addWidget(scroll);

    name_ = memberEditorDialogField(s.member_name(), true);
    phone_ = memberEditorDialogField(s.phone_number(), true);
    phone_->textBox()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    email_ = memberEditorDialogField(s.email_t(), false);
    email_->textBox()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    birthday_ = new PavuInputField(
        {.label = s.birthday(), .suffix = new CellIcon(QStringLiteral("images/arrow_right.svg"), {14, 14})});
    birthday_->setAccessibleName(s.birthday());
    birthday_->textBox()->setAccessibleName(s.birthday());
    address_ = memberEditorDialogField(s.address(), false);
    vatNo_ = memberEditorDialogField(s.vat_no(), false);
    number_ = memberEditorDialogField(s.customer_no(), false);
    picture_ = new core_module::PavuFilePicker(true, false, bloc_->pictureController(), s.member_profile());
    picture_->setAccessibleName(s.member_profile());

    grid_->addWidget(name_, 0, 0);
    grid_->addWidget(phone_, 0, 1);
    grid_->addWidget(email_, 1, 0);
    grid_->addWidget(birthday_, 2, 0);
    grid_->addWidget(address_, 3, 0);
    grid_->addWidget(vatNo_, 3, 1);
    grid_->addWidget(number_, 4, 0);
    grid_->addWidget(picture_, 4, 1);

    partialRow_ = new QWidget;
    auto* partialLayout = new QHBoxLayout(partialRow_);
    partialLayout->setContentsMargins(0, 0, 0, 0);
    partialLayout->addWidget(
        new core_module::TextView(s.allow_partial_payment(), core_module::R::style().bodyMedium));
    partial_ = new core_module::PavuSwitch(false, [this](bool on) { partialPaymentChange(on); });
    partial_->setAccessibleName(s.allow_partial_payment());
    partialLayout->addWidget(partial_);
    partialLayout->addStretch(1);
    grid_->addWidget(partialRow_, 5, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch(1);
    closeText_ = makePosDialogOutlineButton(s.close_t(), [this] { closeThen(std::nullopt); });
    closeText_->setFixedSize(140, 40);
    buttons->addWidget(closeText_);
    if (showConfirmAndOrder) {
        confirmAndOrder_ = makePosDialogOutlineButton(
            s.confirm_and_order(), [this] { submitAndOrder(); },
            core_module::R::colorThemeExtension().colors->theme);
        confirmAndOrder_->setFixedSize(160, 40);
        buttons->addWidget(confirmAndOrder_);
    }
    confirm_ = makePosDialogFilledButton(s.confirm_t(), [this] { submit(); });
    confirm_->setFixedSize(140, 40);
    buttons->addWidget(confirm_);
    buttons->addStretch(1);
    body()->addSpacing(8);
    body()->addLayout(buttons);

    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const MemberEditorState& state) { render(state); });
    initState();
}

MemberEditorDialog::~MemberEditorDialog() {
    states_.cancel();
    if (bloc_) bloc_->close();
}

QCoro::Task<std::optional<MemberEditorResult>> MemberEditorDialog::show(
    bool showConfirmAndOrder, std::optional<data_module::MemberEntity> member) {
    auto slot = std::make_shared<std::optional<MemberEditorResult>>();
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown =
        navigator->showDialog([showConfirmAndOrder, member,
                               slot] { return new MemberEditorDialog(showConfirmAndOrder, member, slot); },
                              QColor(Qt::transparent), false);
    co_await std::move(shown);
    co_return *slot;
}

core_module::PavuSwitch* MemberEditorDialog::partialPaymentSwitch() const {
    return partialRow_->isVisibleTo(const_cast<MemberEditorDialog*>(this)) ? partial_ : nullptr;
}

bool MemberEditorDialog::countryMatches(const service_module::OpenCountry& country, const QString& text) {
    return country.mobileCode.contains(text.trimmed());
}

QString MemberEditorDialog::flagUrl(const QString& countryCode) {
    return MemberEditorPage::flagUrl(countryCode);
}

void MemberEditorDialog::saved(const MemberEditorResult& result) {
    if (slot_) *slot_ = result;
    closeThen(QVariant(true));
}

void MemberEditorDialog::render(const MemberEditorState& state) {
    shown_ = state;
    const auto s = core_module::S::current();
    const auto& m = state.member;
    const bool adding = !bloc_->isEdit();
    name_->rebuild(memberEditorDialogParams(s.member_name(), true, QString::fromStdString(m.name), true,
                                            [this](const QString& t) { nameChange(t); }));
    phone_->rebuild(memberEditorDialogParams(s.phone_number(), true, QString::fromStdString(m.phone), adding,
                                             [this](const QString& t) { phoneChange(t); }));
    email_->rebuild(memberEditorDialogParams(s.email_t(), false, memberEditorDialogText(m.email), true,
                                             [this](const QString& t) { emailChange(t); }));
    address_->rebuild(memberEditorDialogParams(s.address(), false, memberEditorDialogText(m.homeAddress),
                                               true, [this](const QString& t) { homeAddressChange(t); }));
    vatNo_->rebuild(memberEditorDialogParams(s.vat_no(), false, memberEditorDialogText(m.vatNo), true,
                                             [this](const QString& t) { vatNoChange(t); }));
    number_->rebuild(memberEditorDialogParams(s.customer_no(), false, memberEditorDialogText(m.number),
                                              adding, [this](const QString& t) { numberChange(t); }));

    auto birthday = memberEditorDialogParams(
        s.birthday(), false,
        data_module::displayDateEnUsOrEmpty(memberEditorDialogText(m.birthday), companyDatePattern()),
        canChooseBirthday(), {});
    birthday.readOnly = true;
    birthday.hintText = s.select();
    if (canChooseBirthday()) {
        birthday.onTap = [this] {
            auto picking = selectBirthday(this);
            (void)picking;
        };
        birthday.showClear = m.birthday.has_value() && !m.birthday->empty();
        birthday.onClear = [this] { clearBirthday(); };
    }
    birthday_->rebuild(std::move(birthday));

    rebuildGender(state);
    rebuildCountry(state);

    const bool showPartial = state.showAllowPartPayment.value_or(false);
    partialRow_->setVisible(showPartial);
    if (partial_->value() != m.allowsPartialPayment()) partial_->setValue(m.allowsPartialPayment());
}

void MemberEditorDialog::rebuildGender(const MemberEditorState& state) {
    const auto gender = state.member.gender;
    if (genderBuilt_ && shownGender_ == gender) return;
    genderBuilt_ = true;
    shownGender_ = gender;
    const auto s = core_module::S::current();
    core_module::PavuInputDropMenu::Params params;
    params.items = {{s.male(), QVariant(0)}, {s.female(), QVariant(1)}};
    if (gender) params.value = QVariant(static_cast<int>(*gender));
    params.onChanged = [this](const core_module::PavuSelector& option) {
        genderChange(option.value.toInt(), option.label);
    };
    placeMemberEditorMenu(
        this, grid_, gender_, std::move(params), s.gender(), [this] { clearGender(); }, 1, 1);
}

void MemberEditorDialog::rebuildCountry(const MemberEditorState& state) {
    const auto countryId = state.member.countryId;
    if (countryBuilt_ && shownCountry_ == countryId && shownCountries_ == state.countryList) return;
    countryBuilt_ = true;
    shownCountry_ = countryId;
    shownCountries_ = state.countryList;
    const auto s = core_module::S::current();
    core_module::PavuInputDropMenu::Params params;
    for (const auto& country : state.countryList)
        params.items.append({country.name, QVariant::fromValue<qlonglong>(country.id)});
    bool known = false;
    for (const auto& country : state.countryList) known = known || (countryId && country.id == *countryId);
    if (known) params.value = QVariant::fromValue<qlonglong>(*countryId);
    params.showSearch = true;
    const auto countries = state.countryList;
    params.searchMatcher = [countries](const QVariant& value, const QString& text) {
        for (const auto& country : countries)
            if (country.id == value.toLongLong()) return countryMatches(country, text);
        return false;
    };
    params.itemBuilder = [countries](const core_module::PavuSelector& option, bool chosen, int) -> QWidget* {
        QString code;
        for (const auto& country : countries)
            if (country.id == option.value.toLongLong()) code = country.countryCode;
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("memberCountryOption"));
        row->setAttribute(Qt::WA_StyledBackground);
        if (chosen)
            row->setStyleSheet(
                QStringLiteral("#memberCountryOption { background: #EEF3FF; border-radius: 4px; }"));
        row->setAccessibleName(option.label);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(8, 2, 8, 2);
        layout->addWidget(core_module::ImageUtils::networkImage(
            flagUrl(code), {.height = 20, .key = QStringLiteral("memberCountryFlag"), .width = 20}));
        layout->addWidget(new QLabel(option.label), 1);
        return row;
    };
    params.onChanged = [this, countries](const core_module::PavuSelector& option) {
        for (const auto& country : countries)
            if (country.id == option.value.toLongLong()) countryChanged(country);
    };
    placeMemberEditorMenu(
        this, grid_, country_, std::move(params), s.country(), [this] { clearCountry(); }, 2, 1);
}

}  // namespace pos_module
