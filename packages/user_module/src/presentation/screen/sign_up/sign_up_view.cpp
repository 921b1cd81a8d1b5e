/*
 * Builds the account form once in the constructor and afterwards adjusts only the parts that
 * depend on the state. Typing, ticking and tapping send events to the bloc, and the states that
 * come back go through render, which sets the e-mail lock, the phone field, the agreement box and
 * the create button. The company name, e-mail and password texts are read from the state at
 * construction and not written again by render, so typing is not disturbed. The bloc is held by
 * reference and has to outlive the view.
 */
#include "user_module/src/presentation/screen/sign_up/sign_up_view.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "data_module/src/entity/country_entity.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/sign_up/sign_up_bloc.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_form_parts.h"
#include "user_module/src/presentation/widget/bloc_state_listener.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

namespace {

constexpr const char* kSignUpTermsLink = "terms";
constexpr const char* kSignUpPrivacyLink = "privacy";

// The terms and privacy pages live on the download host, a deployment setting.
QString signUpDownloadHost() {
    // Read on each call, so a changed variable counts from the next link on; unset and empty are
    // treated alike. The callers append a path that starts with a slash, so the value should not
    // end with one.
    QString host = qEnvironmentVariable("PAVU_DOWNLOAD_URL");
    if (host.isEmpty()) host = QStringLiteral("https://download.sorbane.com");
    return host;
}

QLabel* signUpThemeLink(const QString& html, QWidget* parent) {
    auto* label = new QLabel(html, parent);
    label->setTextFormat(Qt::RichText);
    return label;
}

}  // namespace

QString SignUpView::termsUrl() {
    return signUpDownloadHost() + QStringLiteral("/html/Terms-of-Use.html");
}
QString SignUpView::privacyUrl() {
    return signUpDownloadHost() + QStringLiteral("/html/Privacy-Policy.html");
}

SignUpView::SignUpView(SignUpBloc& bloc, QWidget* parent) : QWidget(parent), bloc_(bloc) {
    const auto s = user_module::UserTexts::current();
    const auto& state = bloc_.state();
    // The colour goes into the markup and style sheets below as text, so those parts keep the
    // theme that was in force when the view was built.
    const QString theme = core_module::R::colorThemeExtension().colors->theme.name();
    auto* column = signUpScrollColumn(this, 24, 24, 24, 24);
    auto* content = column->parentWidget();
    auto* logo = new core_module::AssetImage(QStringLiteral("images/ic_launcher.png"), QSizeF(64, 64));
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addWidget(signUpHeading(s.create_your_account(), 24, content), 0, Qt::AlignHCenter);

    enterpriseName_ = signUpTextField(
        {.label = s.company_name(),
         .hint = s.hint_company_name(),
         .value = QString::fromStdString(state.enterpriseName),
         .onChanged =
             [this](const QString& t) { bloc_.add(SignUpEnterpriseNameChangedEvent{t.toStdString()}); }},
        content);
    column->addWidget(enterpriseName_);
    email_ = signUpTextField(
        {.label = s.email_t(),
         .hint = s.enter_your_email_address_here(),
         .value = QString::fromStdString(state.email),
         .onChanged = [this](const QString& t) { bloc_.add(SignUpEmailChangedEvent{t.toStdString()}); }},
        content);
    // Only a hint to input methods such as on-screen keyboards; it does not check the text.
    email_->textBox()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    column->addWidget(email_);
    // This field gets the bloc and the state themselves in place of a value and a handler, and
    // render passes it later states too.
    phone_ = new SignUpPhoneField({.label = s.phone_number(), .hint = s.enter_your_phone_number_here()},
                                  bloc_, state, content);
    column->addWidget(phone_);
    password_ = signUpTextField(
        {.label = s.password_t(),
         .hint = s.enter_your_password_here(),
         .value = QString::fromStdString(state.password),
         .onChanged = [this](const QString& t) { bloc_.add(SignUpPasswordChangedEvent{t.toStdString()}); },
         .obscureText = true},
        content);
    column->addWidget(password_);

    // the agreement row: the box and the links act on their own, a tap elsewhere toggles
    agreeRow_ = new zu_devora_zar::SingleGestureDetector(content);
    auto* agreeContent = new QWidget;
    auto* agreeLayout = new QHBoxLayout(agreeContent);
    agreeLayout->setContentsMargins(0, 0, 0, 0);
    agree_ = new QCheckBox(agreeContent);
    agree_->setAccessibleName(s.tip_i_agree());
    // The clicked signal is sent for a user's click but not for setChecked, so render can set the
    // box without sending an event back to the bloc.
    connect(agree_, &QCheckBox::clicked, this,
            [this](bool checked) { bloc_.add(SignUpCheckChangedEvent{checked}); });
    agreeLayout->addWidget(agree_);
    // One arg call fills in all seven values, so a percent sign inside a translated text is not
    // taken for a placeholder. %6, the colour, is used twice, and the texts are escaped because
    // the label reads HTML. The href values are bare keys, which openLink tells apart.
    agreeText_ = signUpThemeLink(
        QStringLiteral("%1 <a href=\"%2\" style=\"color:%6\">%3</a> %4 "
                       "<a href=\"%5\" style=\"color:%6\">%7</a>")
            .arg(s.tip_i_agree().toHtmlEscaped(), QString::fromLatin1(kSignUpTermsLink),
                 s.terms_of_use().toHtmlEscaped(), s.and_().toHtmlEscaped(),
                 QString::fromLatin1(kSignUpPrivacyLink), theme, s.privacy_policy().toHtmlEscaped()),
        agreeContent);
    agreeText_->setAlignment(Qt::AlignCenter);
    agreeText_->setWordWrap(true);
    connect(agreeText_, &QLabel::linkActivated, this, [this](const QString& link) { openLink(link); });
    agreeLayout->addWidget(agreeText_, 1);
    agreeRow_->setChild(agreeContent);
    agreeRow_->setAccessibleName(s.tip_i_agree());
    // The box has not changed by itself here, so the new value is the opposite of the state's:
    // with agreeFlag false the event carries true, and the box follows when render runs.
    agreeRow_->setOnTap([this] { bloc_.add(SignUpCheckChangedEvent{!bloc_.state().agreeFlag}); });
    column->addWidget(agreeRow_);

    create_ = new SignUpMainButton(s.create_account(), content);
    column->addWidget(create_);

    auto* orRow = new QHBoxLayout;
    // Two passes give line, text, line; the equal stretch of the lines keeps the text in the
    // middle.
    for (int i = 0; i < 2; ++i) {
        auto* line = new QFrame(content);
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color: #E4E7EC;"));
        orRow->addWidget(line, 1);
        if (i == 0) orRow->addWidget(new QLabel(s.or_(), content));
    }
    column->addLayout(orRow);
    auto* googleLogo = new core_module::AssetImage(QStringLiteral("images/ic_google.svg"), QSizeF(24, 24));
    auto* google = new core_module::TWOutlineButton(
        googleLogo, {.onTap = [this] { bloc_.add(SignUpGoogleEvent{}); }}, content);
    google->setAccessibleName(QStringLiteral("Google"));
    google_ = google;
    column->addWidget(google_);

    auto* signInRow = new QHBoxLayout;
    signInRow->addStretch();
    signInRow->addWidget(new QLabel(s.already_have_an_account(), content));
    auto* signIn = new zu_devora_zar::SingleGestureDetector(content);
    auto* signInText = new QLabel(QStringLiteral(" ") + s.sign_in_login());
    signInText->setStyleSheet(QStringLiteral("color: %1;").arg(theme));
    signIn->setChild(signInText);
    signIn->setAccessibleName(s.sign_in_login());
    // back to the sign-in page, without a result
    signIn->setOnTap([] { core_module::DI::get<core_module::AppNavigator>()->pop(); });
    signIn_ = signIn;
    signInRow->addWidget(signIn);
    signInRow->addStretch();
    column->addLayout(signInRow);

    auto* safeRow = new QHBoxLayout;
    safeRow->addStretch();
    safeRow->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_shield.svg"), QSizeF(16, 16)));
    auto* safe = new QLabel(s.tip_sign_up(), content);
    safe->setStyleSheet(QStringLiteral("color: %1;").arg(theme));
    safeRow->addWidget(safe);
    safeRow->addStretch();
    column->addLayout(safeRow);
    column->addStretch();

    // render uses email_, phone_, agree_ and create_, so it can run only after all four are built.
    render(state);
    listenBlocStates<SignUpBloc, SignUpState>(this, bloc_, [this](const SignUpState& next) { render(next); });
}

void SignUpView::render(const SignUpState& state) {
    email_->textBox()->setReadOnly(!state.emailEnable);
    phone_->render(state);
    agree_->setChecked(state.agreeFlag);
    const bool can = state.canCreateAccount();
    // While loading, the button gets an empty handler even if the form is complete, so another tap
    // on it sends no second SignUpSubmitEvent. With can true, loading true gives no handler and
    // loading false gives one.
    create_->set(can, state.loading,
                 can && !state.loading ? std::function<void()>([this] { bloc_.add(SignUpSubmitEvent{}); })
                                       : std::function<void()>());
}

void SignUpView::openLink(const QString& link) {
    const auto s = user_module::UserTexts::current();
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    // Any key other than the terms one opens the privacy page, so a third link in the agreement
    // text would need its own case here.
    const bool terms = link == QString::fromLatin1(kSignUpTermsLink);
    auto opening = navigator->pushWebView(terms ? termsUrl() : privacyUrl(),
                                          terms ? s.terms_service() : s.privacy_policy());
    (void)opening;  // the page comes back by itself
}

}  // namespace user_module
