/*
 * Builds the pieces that the sign-up forms are assembled from, from labelled fields and the main
 * button to the scrolling column and the step header. Edits leave through callbacks or as bloc
 * events, and new values come back through set() or render(). The choice field and the main button
 * create their inner widget in set(), so an owner has to call it once before there is a menu or
 * button to use. Later calls replace that widget only when a compared value differs.
 */
#include "user_module/src/presentation/screen/sign_up/sign_up_form_parts.h"

#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "data_module/src/entity/country_entity.h"
#include "user_module/src/application/sign_up/sign_up_bloc.h"
#include "user_module/src/application/sign_up/sign_up_state.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_progress_view.h"
#include "user_module/src/presentation/widget/country_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

namespace {

constexpr int kSignUpFieldMaxLength = 100;

// The red star needs rich text, so the label text is escaped first: a text such as "A & B <C>"
// then shows as written instead of being read as markup.
QLabel* signUpRequiredLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(
        QStringLiteral("%1<span style=\"color:#D12531\"> *</span>").arg(text.toHtmlEscaped()), parent);
    label->setTextFormat(Qt::RichText);
    return label;
}

// A country without a mobileCode counts as having an empty code, so the search can test it like
// the others.
QString signUpCountryCode(const data_module::CountryEntity& country) {
    return QString::fromStdString(country.mobileCode.value_or(std::string()));
}

}  // namespace

QColor signUpInactiveColor() {
    return QColor::fromRgba(0xFFC5C5C5);
}

// Only onChanged is moved out of params; the label is copied because it is read again below for
// the accessible names of the field and its inner text box.
core_module::PavuInputField* signUpTextField(SignUpTextFieldParams params, QWidget* parent) {
    core_module::PavuInputField::Params field;
    field.value = params.value;
    field.onChanged = std::move(params.onChanged);
    field.label = params.label;
    field.isRequired = true;
    field.hintText = params.hint;
    field.maxLength = kSignUpFieldMaxLength;
    field.obscureText = params.obscureText;
    auto* input = new core_module::PavuInputField(std::move(field), parent);
    input->setAccessibleName(params.label);
    input->textBox()->setAccessibleName(params.label);
    return input;
}

// Adds just the label; menu() stays null until the first set(). The body reads params_, since
// params has already been moved from.
SignUpChoiceField::SignUpChoiceField(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(6);
    column_->addWidget(signUpRequiredLabel(params_.label, this));
    setAccessibleName(params_.label);
}

void SignUpChoiceField::set(QList<core_module::PavuSelector> items, std::optional<QVariant> value,
                            QString shown) {
    // built_ lets the first call through: no items, no value and an empty text equal the members'
    // defaults, and without the flag such a call would leave the field with no menu.
    if (built_ && items == items_ && value == value_ && shown == shown_) return;
    built_ = true;
    items_ = std::move(items);
    value_ = std::move(value);
    shown_ = std::move(shown);
    // The call may come from the old menu's own onChanged, by way of the owner's new state, so the
    // menu is deleted later from the event loop and not while its code may still be running.
    if (menu_) menu_->deleteLater();
    auto* arrow = new QLabel(QStringLiteral("›"));
    auto* content = new core_module::PavuInputDropMenuContent(
        {.label = QString(),
         .value = shown_.isEmpty() ? std::nullopt : std::optional<QString>(shown_),
         .hintText = params_.hint,
         .trailing = arrow});
    // The arguments were moved into the members above, so the menu is filled from the members. The
    // builder and matcher are copied, as params_ must still hold them for the next rebuild.
    menu_ = new core_module::PavuInputDropMenu(
        {.items = items_,
         .value = value_,
         .onChanged = [this](const core_module::PavuSelector& item) { choose(item); },
         .showSearch = params_.showSearch,
         .itemBuilder = params_.itemBuilder,
         .searchMatcher = params_.searchMatcher,
         .child = content},
        this);
    menu_->setAccessibleName(params_.label);
    column_->addWidget(menu_);
}

// Only reports the choice. value_ and shown_ stay as they are until the owner answers with set(),
// so a choice the owner ignores leaves the field unchanged.
void SignUpChoiceField::choose(const core_module::PavuSelector& item) {
    if (params_.onChanged) params_.onChanged(item);
}

SignUpMainButton::SignUpMainButton(QString text, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
}

// Two actions can't be compared, only whether there is one. If nothing else differs, the button
// keeps the action it was built with, so callers should pass one that does the same thing each
// time and reads current data when it runs.
void SignUpMainButton::set(bool condition, bool loading, std::function<void()> action) {
    // Read before the action is moved into the button's params below, after which it could no
    // longer be tested.
    const bool hasAction = static_cast<bool>(action);
    if (built_ && condition == condition_ && loading == loading_ && hasAction == hasAction_) return;
    built_ = true;
    condition_ = condition;
    loading_ = loading;
    hasAction_ = hasAction;
    if (button_) button_->deleteLater();
    core_module::TWElevatedButton::Params params;
    params.onTap = std::move(action);
    params.height = 48;
    params.loading = loading;
    // The colour follows the condition alone; loading and a missing action don't change it.
    params.color = condition ? core_module::R::colorThemeExtension().colors->theme : signUpInactiveColor();
    button_ = core_module::TWElevatedButton::withText(text_, std::move(params), this);
    column_->addWidget(button_);
}

// Gives an invalid QColor until set() has built the button.
QColor SignUpMainButton::color() const {
    return button_ ? button_->color() : QColor();
}

// Matches anywhere in the code, not just at its start: typing " 4 " is trimmed to "4" and finds
// both "84" and "45". Empty or blank text matches every country, including those without a code.
bool signUpCountryMatches(const QVariant& country, const QString& typed) {
    const auto entity = country.value<data_module::CountryEntity>();
    return signUpCountryCode(entity).contains(typed.trimmed());
}

QWidget* signUpCountryRow(const core_module::PavuSelector& item, bool chosen, int /*index*/) {
    return CountryPicker::row(item.value.value<data_module::CountryEntity>(), chosen, false);
}

// The callbacks hold the bloc by reference, so it must outlive this field. The number's text is
// taken from the state here, once.
SignUpPhoneField::SignUpPhoneField(Params params, SignUpBloc& bloc, const SignUpState& state, QWidget* parent)
    : QWidget(parent) {
    auto* column = core_module::columnLayout(this, {}, 6);
    column->addWidget(signUpRequiredLabel(params.label, this));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    country_ = new CountryPicker({.countries = state.countryList,
                                  .country = state.country,
                                  .onChanged =
                                      [&bloc](const data_module::CountryEntity& country) {
                                          bloc.add(SignUpCountryChangedEvent{country});
                                      }},
                                 this);
    country_->setAccessibleName(params.label);
    row->addWidget(country_, 0, Qt::AlignVCenter);
    auto* line = new QWidget(this);
    line->setFixedSize(1, 24);
    line->setStyleSheet(QStringLiteral("background: #D1D1D1;"));
    row->addWidget(line, 0, Qt::AlignVCenter);
    core_module::PavuInputField::Params number;
    number.value = QString::fromStdString(state.phone);
    number.onChanged = [&bloc](const QString& t) { bloc.add(SignUpPhoneChangedEvent{t.toStdString()}); };
    number.hintText = params.hint;
    number.maxLength = kSignUpFieldMaxLength;
    number_ = new core_module::PavuInputField(std::move(number), this);
    number_->setAccessibleName(params.label);
    number_->textBox()->setAccessibleName(params.label);
    // A hint for input methods such as on-screen keyboards; it does not validate the text.
    number_->textBox()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    row->addWidget(number_, 1);
    column->addLayout(row);
    render(state);
}

// Updates the country part only. The number is not written back, so a state that follows a
// keystroke can't disturb the text or the cursor.
void SignUpPhoneField::render(const SignUpState& state) {
    country_->setCountries(state.countryList);
    country_->setCountry(state.country);
}

QLineEdit* SignUpPhoneField::numberBox() const {
    return number_->textBox();
}

// The returned column sits on the scrolled widget, which callers reach with parentWidget().
// Something added to the view's own layout instead stays below the scroll area and doesn't move
// with it.
QVBoxLayout* signUpScrollColumn(QWidget* view, int left, int top, int right, int bottom) {
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(view);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget() takes ownership. Its layout has to be in place
    // before that call, or QScrollArea would not show the content.
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {left, top, right, bottom}, 16);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    return column;
}

QLabel* signUpHeading(const QString& text, int pixelSize, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPixelSize(pixelSize);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    return heading;
}

// Appends to the column, so call it before adding the fields. The column must already be installed
// on a widget, which becomes the parent of the header's parts.
void addSignUpStepHeader(QVBoxLayout* column, SignUpStep viewStep, const QString& title,
                         const QString& description) {
    auto* content = column->parentWidget();
    column->addWidget(new SignUpProgressView(viewStep, content));
    column->addWidget(signUpHeading(title, 22, content));
    auto* desc = new QLabel(description, content);
    desc->setAlignment(Qt::AlignCenter);
    desc->setWordWrap(true);
    column->addWidget(desc);
}

}  // namespace user_module
