#include "pos_module/src/screen/member/page/member_editor_page.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "data_module/src/helper/date_text.h"
#include "pos_module/src/screen/member/editor/member_editor_bloc.h"
#include "pos_module/src/screen/member/page/member_editor_route_args.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_support.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::PavuInputField;

QString memberEditorPageText(const std::optional<std::string>& text) {
    return QString::fromStdString(text.value_or(""));
}

PavuInputField* memberEditorPageField(const QString& label, bool required) {
    auto* field = new PavuInputField({.label = label, .isRequired = required});
    field->setAccessibleName(label);
    field->textBox()->setAccessibleName(label);
    return field;
}

// A field's parameters for the current value: white while it can be edited, grey while not.
PavuInputField::Params memberEditorPageParams(const QString& label, bool required, const QString& value,
                                              bool enabled, std::function<void(const QString&)> onChanged) {
    PavuInputField::Params params;
    params.label = label;
    params.isRequired = required;
    params.value = value;
    params.enabled = enabled;
    params.onChanged = std::move(onChanged);
    return params;
}

// A holder whose one child is replaced whenever its menu is rebuilt.
QWidget* memberEditorPageSlot() {
    auto* slot = new QWidget;
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    return slot;
}

void memberEditorPagePut(QWidget* slot, QWidget*& current, QWidget* next) {
    if (current) {
        slot->layout()->removeWidget(current);
        current->deleteLater();
    }
    current = next;
    slot->layout()->addWidget(next);
}

// A drop menu with a label above, a "Select" hint and, while something is chosen, a clear mark.
core_module::PavuInputDropMenu* memberEditorPageMenu(QObject* context,
                                                     core_module::PavuInputDropMenu::Params params,
                                                     const QString& label, std::function<void()> clear) {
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
    return menu;
}

QWidget* memberEditorPageFlagRow(const core_module::PavuSelector& option, bool chosen, const QString& code) {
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
        MemberEditorPage::flagUrl(code),
        {.height = 20, .key = QStringLiteral("memberCountryFlag"), .width = 20}));
    layout->addWidget(new QLabel(option.label), 1);
    return row;
}

QWidget* buildMemberEditorRoutePage(const core_module::PageRouteInfo& route) {
    const auto args =
        core_module::routeArgs<MemberEditorRouteArgs>(route, MemberEditorRouteArgs::kHasDefault);
    return new MemberEditorPage({.member = args->member, .supportOrder = args->supportOrder});
}

}  // namespace

MemberEditorPage::MemberEditorPage(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    const auto s = core_module::S::current();
    setObjectName(QStringLiteral("MemberEditorPage"));
    birthdayLocked_ = params_.member && params_.member->birthday && !params_.member->birthday->empty();
    bloc_ = std::make_unique<MemberEditorBloc>(params_.member);
    bloc_->setOnSaved([this](const MemberEditorResult& result) { done(result); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new core_module::PavuPosAppbar({.title = title()}, this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // painted, not styled: under a style sheet the fields' text boxes cover their grey fill
    auto* formBox = new QWidget;
    auto* form = new QVBoxLayout(formBox);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(16);
    auto* card = new core_module::PavuCard(formBox, {.padding = QMargins(16, 16, 16, 16), .borderRadius = 8});
    card->setObjectName(QStringLiteral("memberEditorCard"));
    scroll->setWidget(card);
    layout->addWidget(scroll, 1);

    number_ = memberEditorPageField(s.customer_no(), false);
    name_ = memberEditorPageField(s.member_name(), true);
    phone_ = memberEditorPageField(s.phone_number(), true);
    phone_->textBox()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    email_ = memberEditorPageField(s.email_t(), false);
    email_->textBox()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    vatNo_ = memberEditorPageField(s.vat_no(), false);
    genderSlot_ = memberEditorPageSlot();
    birthday_ =
        new PavuInputField({.label = s.birthday(),
                            .suffix = new CellIcon(QStringLiteral("images/calendar_blank.svg"), {16, 16})});
    birthday_->setAccessibleName(s.birthday());
    birthday_->textBox()->setAccessibleName(s.birthday());
    countrySlot_ = memberEditorPageSlot();
    address_ = memberEditorPageField(s.address(), false);
    partialSlot_ = memberEditorPageSlot();
    for (QWidget* row :
         {static_cast<QWidget*>(number_), static_cast<QWidget*>(name_), static_cast<QWidget*>(phone_),
          static_cast<QWidget*>(email_), static_cast<QWidget*>(vatNo_), genderSlot_,
          static_cast<QWidget*>(birthday_), countrySlot_, static_cast<QWidget*>(address_), partialSlot_})
        form->addWidget(row);

    auto* divider = new QFrame(formBox);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #EEEEEE;"));
    form->addWidget(divider);
    picture_ = new core_module::PavuFilePicker(true, false, bloc_->pictureController(), s.member_profile());
    picture_->setAccessibleName(s.member_profile());
    form->addWidget(picture_);
    form->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 8, 16, 16);
    buttons->setSpacing(12);
    close_ = makePosDialogOutlineButton(s.close_t(), [this] { done(std::nullopt); });
    buttons->addWidget(close_, 1);
    if (params_.supportOrder) {
        confirmAndOrder_ = makePosDialogOutlineButton(
            s.confirm_and_order(), [this] { submitAndOrder(); },
            core_module::R::colorThemeExtension().colors->theme);
        buttons->addWidget(confirmAndOrder_, 1);
    }
    confirm_ = makePosDialogFilledButton(s.confirm_t(), [this] { submit(); });
    buttons->addWidget(confirm_, 1);
    layout->addLayout(buttons);

    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const MemberEditorState& state) { render(state); });
}

MemberEditorPage::~MemberEditorPage() {
    states_.cancel();
    if (bloc_) bloc_->close();
}

QString MemberEditorPage::title() const {
    const auto s = core_module::S::current();
    return params_.member ? s.edit_member() : s.create_member();
}

core_module::PavuInputSwitch* MemberEditorPage::partialPaymentSwitch() const {
    return partial_ && partialSlot_->isVisibleTo(this) ? partial_ : nullptr;
}

bool MemberEditorPage::countryMatches(const service_module::OpenCountry& country, const QString& text) {
    return country.name.contains(text, Qt::CaseInsensitive) || country.mobileCode.contains(text);
}

QString MemberEditorPage::flagUrl(const QString& countryCode) {
    const QString host = staticContentHost();
    if (host.isEmpty() || countryCode.isEmpty()) return {};
    return host + QStringLiteral("/common/flags/1x1/") + countryCode.toLower() + QStringLiteral(".svg");
}

void MemberEditorPage::done(std::optional<MemberEditorResult> result) {
    if (done_) return;
    done_ = true;
    if (params_.onDone) {
        params_.onDone(std::move(result));
        return;
    }
    std::optional<QVariant> value;
    if (result) value = QVariant::fromValue(*result);
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
        navigator->pop(std::move(value), true);
        return;
    }
    core_module::RouteHost::pop(this, std::move(value));
}

void MemberEditorPage::render(const MemberEditorState& state) {
    shown_ = state;
    const auto s = core_module::S::current();
    const auto& m = state.member;
    const bool creating = !bloc_->isEdit();
    number_->rebuild(memberEditorPageParams(s.customer_no(), false, memberEditorPageText(m.number), creating,
                                            [this](const QString& t) { numberChange(t); }));
    name_->rebuild(memberEditorPageParams(s.member_name(), true, QString::fromStdString(m.name), true,
                                          [this](const QString& t) { nameChange(t); }));
    phone_->rebuild(memberEditorPageParams(s.phone_number(), true, QString::fromStdString(m.phone), creating,
                                           [this](const QString& t) { phoneChange(t); }));
    email_->rebuild(memberEditorPageParams(s.email_t(), false, memberEditorPageText(m.email), true,
                                           [this](const QString& t) { emailChange(t); }));
    vatNo_->rebuild(memberEditorPageParams(s.vat_no(), false, memberEditorPageText(m.vatNo), true,
                                           [this](const QString& t) { vatNoChange(t); }));
    address_->rebuild(memberEditorPageParams(s.address(), false, memberEditorPageText(m.homeAddress), true,
                                             [this](const QString& t) { homeAddressChange(t); }));
    renderBirthday(state);
    renderGender(state);
    renderCountry(state);
    renderPartialPayment(state);
}

void MemberEditorPage::renderBirthday(const MemberEditorState& state) {
    const auto s = core_module::S::current();
    const auto& m = state.member;
    auto params = memberEditorPageParams(
        s.birthday(), false,
        data_module::displayDateEnUsOrEmpty(memberEditorPageText(m.birthday), companyDatePattern()),
        canChooseBirthday(), {});
    params.readOnly = true;
    params.hintText = s.select();
    if (canChooseBirthday()) {
        params.onTap = [this] {
            auto picking = selectBirthday(this);
            (void)picking;  // ends with the calendar
        };
        params.showClear = m.birthday.has_value() && !m.birthday->empty();
        params.onClear = [this] { clearBirthday(); };
    }
    birthday_->rebuild(std::move(params));
}

void MemberEditorPage::renderGender(const MemberEditorState& state) {
    const auto gender = state.member.gender;
    if (shownGender_ && *shownGender_ == gender) return;
    shownGender_ = gender;
    const auto s = core_module::S::current();
    core_module::PavuInputDropMenu::Params params;
    params.items = {{s.male(), QVariant(0)}, {s.female(), QVariant(1)}};
    if (gender) params.value = QVariant(static_cast<int>(*gender));
    params.onChanged = [this](const core_module::PavuSelector& option) {
        genderChange(option.value.toInt(), option.label);
    };
    QWidget* current = gender_;
    gender_ = memberEditorPageMenu(this, std::move(params), s.gender(), [this] { clearGender(); });
    memberEditorPagePut(genderSlot_, current, gender_);
}

void MemberEditorPage::renderCountry(const MemberEditorState& state) {
    const auto countryId = state.member.countryId;
    if (shownCountry_ && *shownCountry_ == countryId && shownCountries_ == state.countryList) return;
    shownCountry_ = countryId;
    shownCountries_ = state.countryList;
    const auto s = core_module::S::current();
    const auto countries = state.countryList;
    core_module::PavuInputDropMenu::Params params;
    for (const auto& country : countries) {
        params.items.append({country.name, QVariant::fromValue<qlonglong>(country.id)});
        if (countryId && country.id == *countryId) params.value = QVariant::fromValue<qlonglong>(*countryId);
    }
    params.showSearch = true;
    params.searchMatcher = [countries](const QVariant& value, const QString& text) {
        for (const auto& country : countries)
            if (country.id == value.toLongLong()) return countryMatches(country, text);
        return false;
    };
    params.itemBuilder = [countries](const core_module::PavuSelector& option, bool chosen, int) -> QWidget* {
        QString code;
        for (const auto& country : countries)
            if (country.id == option.value.toLongLong()) code = country.countryCode;
        return memberEditorPageFlagRow(option, chosen, code);
    };
    params.onChanged = [this, countries](const core_module::PavuSelector& option) {
        for (const auto& country : countries)
            if (country.id == option.value.toLongLong()) countryChanged(country);
    };
    QWidget* current = country_;
    country_ = memberEditorPageMenu(this, std::move(params), s.country(), [this] { clearCountry(); });
    memberEditorPagePut(countrySlot_, current, country_);
}

void MemberEditorPage::renderPartialPayment(const MemberEditorState& state) {
    partialSlot_->setVisible(state.showAllowPartPayment.value_or(false));
    const int64_t value = state.member.allowPartialPayment;
    if (shownPartial_ == value) return;
    shownPartial_ = value;
    const auto s = core_module::S::current();
    QWidget* current = partial_;
    partial_ = new core_module::PavuInputSwitch({.label = s.allow_partial_payment(),
                                                 .value = state.member.allowsPartialPayment(),
                                                 .onChanged = [this](bool on) { partialPaymentChange(on); }});
    partial_->setAccessibleName(s.allow_partial_payment());
    memberEditorPagePut(partialSlot_, current, partial_);
}

core_module::RouteDeclaration memberEditorRouteDeclaration() {
    core_module::RouteDeclaration route;
    route.name = QStringLiteral("MemberEditorRoute");
    route.builder = &buildMemberEditorRoutePage;
    return route;
}

}  // namespace pos_module
