/*
 * Collects the company details of the sign-up and mirrors them from the bloc's state. Inputs do
 * not change the view's own choices: they add events to the bloc, and render shows the state that
 * comes back. The challenge rows are built once, and three parallel lists hold their tap areas,
 * pictures and ticks, while the choice fields get their items anew on each render. The complete
 * button can act only when the state says the information is complete and nothing is loading.
 */
#include "user_module/src/presentation/screen/sign_up/sign_up_company_info_view.h"

#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "data_module/src/entity/country_entity.h"
#include "data_module/src/entity/industry_entity.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/sign_up/sign_up_bloc.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_form_parts.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_progress_view.h"
#include "user_module/src/presentation/widget/bloc_state_listener.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

namespace {

constexpr int kSignUpChallengeRowHeight = 36;

// Returned without a parent; the row layout that takes the picture makes it a child of the row.
QWidget* signUpChallengePicture(bool ticked) {
    return new core_module::AssetImage(
        ticked ? QStringLiteral("images/checkbox_select.svg") : QStringLiteral("images/checkbox_normal.svg"),
        QSizeF(20, 20));
}

}  // namespace

// These plain ranges are what the bloc receives. The localized word for employees is added only to
// the labels, in render.
QStringList SignUpCompanyInfoView::employeeValues() {
    return {QStringLiteral("1-5"),    QStringLiteral("6-20"),    QStringLiteral("21-50"),
            QStringLiteral("51-100"), QStringLiteral("101-500"), QStringLiteral("501+")};
}

// The localized texts serve as row labels, as the values sent to the bloc and as the search texts
// in render. No text may be contained in another, or ticking the longer one would tick both. The
// order has to stay fixed too, because render pairs text i with row i.
QStringList SignUpCompanyInfoView::challenges() {
    const auto s = user_module::UserTexts::current();
    return {s.businessChallenge1(), s.businessChallenge2(), s.businessChallenge3(),
            s.businessChallenge4(), s.businessChallenge5(), s.businessChallenge6(),
            s.businessChallenge7(), s.businessChallenge8(), s.businessChallenge9()};
}

QStringList SignUpCompanyInfoView::usingSystems() {
    const auto s = user_module::UserTexts::current();
    return {s.usingSystem1(), s.usingSystem2(), s.usingSystem3(), s.usingSystem4(),
            s.usingSystem5(), s.usingSystem6(), s.usingSystem7(), s.usingSystem8()};
}

SignUpCompanyInfoView::SignUpCompanyInfoView(SignUpBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    const auto s = user_module::UserTexts::current();
    const auto& state = bloc_.state();
    auto* column = signUpScrollColumn(this, 16, 8, 16, 16);
    // The widget that carries the column becomes the parent of the inputs.
    auto* content = column->parentWidget();
    addSignUpStepHeader(column, state.viewStep, s.tip_company_info_start(), s.tip_company_info_desc());
    // The state's name is filled in only here. render leaves this field alone, so a new state does
    // not overwrite the text or move the cursor while someone types.
    companyName_ = signUpTextField(
        {.label = s.whats_your_company_name(),
         .hint = s.hint_enter_company_name(),
         .value = QString::fromStdString(state.companyName),
         .onChanged =
             [this](const QString& t) { bloc_.add(SignUpCompanyNameChangedEvent{t.toStdString()}); }},
        content);
    column->addWidget(companyName_);
    country_ = new SignUpChoiceField(
        {.label = s.where_are_your_business_located(),
         .hint = s.hint_select_your_location(),
         .showSearch = true,
         .searchMatcher = signUpCountryMatches,
         .itemBuilder = signUpCountryRow,
         .onChanged =
             [this](const core_module::PavuSelector& item) {
                 // The item's QVariant has to hold a CountryEntity; for an unrelated type, value()
                 // would give a default-constructed one. The industry field below relies on the
                 // same rule.
                 bloc_.add(SignUpCompanyCountryChangedEvent{item.value.value<data_module::CountryEntity>()});
             }},
        content);
    column->addWidget(country_);
    industry_ = new SignUpChoiceField(
        {.label = s.what_does_your_business_do(),
         .hint = s.hint_select_your_industry(),
         .onChanged =
             [this](const core_module::PavuSelector& item) {
                 bloc_.add(SignUpIndustryChangedEvent{item.value.value<data_module::IndustryEntity>()});
             }},
        content);
    column->addWidget(industry_);
    employees_ = new SignUpChoiceField(
        {.label = s.how_many_employees(),
         .hint = s.hint_number_employees(),
         .onChanged =
             [this](const core_module::PavuSelector& item) {
                 // Sends the item's value, such as "6-20", not the label with the word for
                 // employees after it.
                 bloc_.add(SignUpEmployeesChangedEvent{item.value.toString().toStdString()});
             }},
        content);
    column->addWidget(employees_);

    // The label is rich text for the sake of the red asterisk, so the translated text is escaped;
    // otherwise a "<" or "&" in it would be read as markup.
    auto* heading = new QLabel(QStringLiteral("%1<span style=\"color:#D12531\"> *</span>")
                                   .arg(s.what_business_challenge_would_you_like_to_solve().toHtmlEscaped()),
                               content);
    heading->setTextFormat(Qt::RichText);
    heading->setWordWrap(true);
    column->addWidget(heading);
    // Each pass appends one entry to challengeRows_, challengeBoxes_ and ticked_, so the same
    // index means the same challenge in all three. Rows start unticked, and the first render sets
    // the real ticks.
    for (const QString& challenge : challenges()) {
        auto* row = new zu_devora_zar::SingleGestureDetector(content);
        auto* rowContent = new QWidget;
        rowContent->setFixedHeight(kSignUpChallengeRowHeight);
        auto* rowLayout = new QHBoxLayout(rowContent);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto* box = signUpChallengePicture(false);
        rowLayout->addWidget(box);
        rowLayout->addWidget(new QLabel(challenge), 1);
        row->setChild(rowContent);
        row->setAccessibleName(challenge);
        // The tap only reports the text. The tick changes when the bloc's next state arrives, so
        // the row cannot show a choice the bloc does not hold.
        row->setOnTap(
            [this, challenge] { bloc_.add(SignUpBusinessChallengeChangedEvent{challenge.toStdString()}); });
        challengeRows_.append(row);
        challengeBoxes_.append(box);
        ticked_.append(false);
        column->addWidget(row);
    }
    usingSystem_ = new SignUpChoiceField(
        {.label = s.what_system_are_you_currently_using(),
         .hint = s.hint_point_of_sales_software(),
         .onChanged =
             [this](const core_module::PavuSelector& item) {
                 bloc_.add(SignUpUsingSystemChangedEvent{item.value.toString().toStdString()});
             }},
        content);
    column->addWidget(usingSystem_);
    column->addStretch();
    // The cast relies on signUpScrollColumn having given this widget a QVBoxLayout. The button bar
    // is added to that layout and not to the column with the inputs.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    complete_ = new SignUpMainButton(s.complete_setup(), this);
    auto* bar = new QVBoxLayout;
    bar->setContentsMargins(16, 8, 16, 16);
    bar->addWidget(complete_);
    outer->addLayout(bar);
    // The first render has to come after all widgets exist: it gives the choice fields their items
    // and the button its action, which the constructor leaves unset.
    render(state);
    listenBlocStates<SignUpBloc, SignUpState>(this, bloc_, [this](const SignUpState& next) { render(next); });
}

bool SignUpCompanyInfoView::challengeTicked(int index) const {
    // An index outside the rows, negative ones included, counts as not ticked.
    return index >= 0 && index < ticked_.size() && ticked_[index];
}

void SignUpCompanyInfoView::render(const SignUpState& state) {
    const auto s = user_module::UserTexts::current();
    std::optional<QVariant> country;
    // The selection is optional: with no country in the state, the field gets std::nullopt and an
    // empty text. The other choice fields follow the same pattern.
    if (state.companyCountry) country = QVariant::fromValue(*state.companyCountry);
    country_->set(
        state.countrySelectors(), country,
        state.companyCountry ? QString::fromStdString(state.companyCountry->name.value_or("")) : QString());
    std::optional<QVariant> industry;
    if (state.industry) industry = QVariant::fromValue(*state.industry);
    industry_->set(QList<core_module::PavuSelector>(state.industries.begin(), state.industries.end()),
                   industry, state.industry ? QString::fromStdString(state.industry->name) : QString());
    QList<core_module::PavuSelector> employees;
    // Pairs a label with a bare value: for "6-20" the label is "6-20" followed by the localized
    // word, while the value stays "6-20". It has the same form as state.employees, which is passed
    // as the selection below.
    for (const auto& value : employeeValues()) employees.append({value + s.employees(), value});
    const QString employeesShown = QString::fromStdString(state.employees);
    employees_->set(employees,
                    employeesShown.isEmpty() ? std::nullopt : std::optional<QVariant>(employeesShown),
                    employeesShown);
    QList<core_module::PavuSelector> systems;
    for (const auto& system : usingSystems()) systems.append({system, system});
    const QString system = QString::fromStdString(state.usingSystem);
    usingSystem_->set(systems, system.isEmpty() ? std::nullopt : std::optional<QVariant>(system), system);
    // a row is ticked when its text occurs anywhere in the joined challenges
    const QString joined = QString::fromStdString(state.businessChallenge);
    const QStringList texts = challenges();
    for (int i = 0; i < challengeRows_.size(); ++i) {
        const bool tick = joined.contains(texts[i]);
        // Rows whose tick has not changed keep their picture, so a state caused by typing a name
        // does not recreate nine images.
        if (tick == ticked_[i]) continue;
        ticked_[i] = tick;
        auto* layout = challengeRows_[i]->child()->layout();
        auto* next = signUpChallengePicture(tick);
        // replaceWidget hands back the layout item of the old picture, which the caller has to
        // delete. The picture widget itself is not deleted with it, hence the separate
        // deleteLater, which must come before the list entry is overwritten.
        delete layout->replaceWidget(challengeBoxes_[i], next);
        challengeBoxes_[i]->deleteLater();
        challengeBoxes_[i] = next;
    }
    const bool complete = state.companyInfoComplete();
    // The action is an empty function unless the state is complete and not loading, so a second
    // tap during loading has no completion event to send.
    complete_->set(complete, state.loading,
                   complete && !state.loading
                       ? std::function<void()>([this] { bloc_.add(SignUpCompleteEvent{}); })
                       : std::function<void()>());
}

}  // namespace user_module
