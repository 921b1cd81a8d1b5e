/*
 * Turns each state of an AppUpgradeBloc into one of two prebuilt views, an offer or a failure. The
 * constructor finds the bloc, builds both views and only then calls render(), first for the
 * current state and then for each one the stream delivers. Button taps never change the view
 * themselves: they call onDownload or pop the navigator, and progress or errors come back through
 * the bloc. The forced flag from the last render decides whether Escape may close the dialog,
 * whether the key arrives here or at the parent widget.
 */
#include "user_module/src/presentation/dialog/app_upgrade_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/upgrade_version/app_upgrade_bloc.h"
#include "user_module/src/application/upgrade_version/upgrade_rules.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

namespace {

// The label is created without a parent; the layout it is added to later gives it one, so each
// caller must place it in a layout.
QLabel* upgradeDialogText(const QString& text, bool bold, const QColor& color) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    core_module::setTextColor(*label, color);
    return label;
}

// Only the chosen branch of the conditional runs, so params is moved from once. The visible text
// doubles as the accessible name.
core_module::PrimaryButton* upgradeDialogButton(const QString& text, bool filled,
                                                std::function<void()> onTap) {
    core_module::PrimaryButton::Params params{.onTap = std::move(onTap)};
    auto* button = filled ? core_module::PrimaryButton::full(text, std::move(params))
                          : core_module::PrimaryButton::outline(text, std::move(params));
    button->setAccessibleName(text);
    button->setMinimumWidth(140);
    return button;
}

}  // namespace

AppUpgradeDialog::AppUpgradeDialog(Params params, QWidget* parent)
    : BasePageState(parent), params_(std::move(params)) {
    // The bloc passed by the caller wins over DI. The lookup may also find none, and then the
    // dialog renders one default state and listens to nothing.
    if (!params_.bloc) params_.bloc = core_module::DI::tryGet<AppUpgradeBloc>();
    if (params_.key) setObjectName(*params_.key);
    setMaximumWidth(kMaxWidth);
    setMinimumHeight(kMinHeight);
    // Without a focus policy that takes focus, the dialog itself would be a poor target for the
    // keys that keyPressEvent() handles.
    setFocusPolicy(Qt::StrongFocus);
    // A plain child widget does not fill its background by itself; this flag makes it paint the
    // Window colour set just below.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, core_module::R::color().backgroundWhite);
    setPalette(palette);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    // Both views must exist before the first render(), which uses their widgets without null
    // checks.
    buildOfferView();
    buildFailureView();
    column->addWidget(offerView_);
    column->addWidget(failureView_);

    if (params_.bloc) {
        render(params_.bloc->state());
        disposeBag().add(
            params_.bloc->stream().listen([this](const AppUpdateState& state) { render(state); }));
    } else {
        render(AppUpdateState{});
    }
    initState();
}

AppUpgradeDialog::~AppUpgradeDialog() = default;

void AppUpgradeDialog::buildOfferView() {
    offerView_ = new QWidget(this);
    auto* column = core_module::columnLayout(offerView_, {}, 16);

    // The header picture stands behind these two lines in the shipped artwork.
    auto* header = new QWidget(offerView_);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->addWidget(upgradeDialogText(user_module::UserTexts::current().discover_new_version(), true,
                                              core_module::R::color().text1));
    version_ = upgradeDialogText(QString(), false, core_module::R::color().text2);
    headerColumn->addWidget(version_);
    column->addWidget(header);

    progressRow_ = new QWidget(offerView_);
    auto* progressLine = new QHBoxLayout(progressRow_);
    progressLine->setContentsMargins(0, 0, 0, 0);
    progressBar_ = new QProgressBar(progressRow_);
    // The bar takes whole numbers while progress is a fraction, so the range gives steps of a
    // tenth of a percent: 0.375 is shown as 375 of 1000.
    progressBar_->setRange(0, 1000);
    progressBar_->setTextVisible(false);
    progressBar_->setAccessibleName(QStringLiteral("progress"));
    QPalette barPalette = progressBar_->palette();
    barPalette.setColor(QPalette::Highlight, core_module::R::colorThemeExtension().colors->theme);
    progressBar_->setPalette(barPalette);
    percent_ = upgradeDialogText(QString(), false, core_module::R::color().text1);
    progressLine->addWidget(progressBar_, 1);
    progressLine->addWidget(percent_);
    column->addWidget(progressRow_);

    notice_ = new QLabel(offerView_);
    notice_->setWordWrap(true);
    notice_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps the release notes literal: anything in them that looks like markup is shown
    // as typed instead of being formatted.
    notice_->setTextFormat(Qt::PlainText);
    auto* scroll = new QScrollArea(offerView_);
    scroll->setWidget(notice_);
    // Lets the label follow the width of the viewport, so the notes wrap and only grow downwards.
    // Between the two heights below the area can stretch; longer notes scroll.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(128);
    scroll->setMaximumHeight(220);
    column->addWidget(scroll);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    later_ = upgradeDialogButton(user_module::UserTexts::current().later(), false, [this] { closeDialog(); });
    // The callback is looked up at tap time and may be empty, in which case the tap does nothing.
    upgrade_ = upgradeDialogButton(user_module::UserTexts::current().upgrade(), true, [this] {
        if (params_.onDownload) params_.onDownload();
    });
    buttons->addWidget(later_);
    buttons->addWidget(upgrade_);
    buttons->addStretch();
    column->addLayout(buttons);
}

void AppUpgradeDialog::buildFailureView() {
    failureView_ = new QWidget(this);
    auto* column = core_module::columnLayout(failureView_, {}, 16);
    column->addStretch();
    column->addWidget(upgradeDialogText(user_module::UserTexts::current().installation_failed(), true,
                                        core_module::R::color().text1));
    column->addWidget(upgradeDialogText(user_module::UserTexts::current().installation_failed_tip(), false,
                                        core_module::R::color().text2));
    column->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    failureLater_ =
        upgradeDialogButton(user_module::UserTexts::current().later(), false, [this] { closeDialog(); });
    retry_ = upgradeDialogButton(user_module::UserTexts::current().retry(), true, [this] {
        if (params_.onDownload) params_.onDownload();
    });
    buttons->addWidget(failureLater_);
    buttons->addWidget(retry_);
    buttons->addStretch();
    column->addLayout(buttons);
}

// Runs for every state and sets everything it controls each time, so no view keeps leftovers from
// an earlier state. The offer widgets are updated even while the failure view is the one shown.
void AppUpgradeDialog::render(const AppUpdateState& state) {
    const auto& offer = state.upgradeEntity;
    // Kept as a member because back() needs the answer later, when no state is at hand.
    forced_ = isForcedUpgrade(offer);
    offerView_->setVisible(!state.errorFlag);
    failureView_->setVisible(state.errorFlag);

    version_->setText(upgradeVersionText(offer));
    notice_->setText(QString::fromStdString(offer.notice.value_or(std::string())));
    // Zero counts as not downloading, so the bar stays hidden and the upgrade button stays visible
    // until the first progress above zero.
    const bool downloading = state.progress > 0;
    progressRow_->setVisible(downloading);
    // The cast drops the fraction: 0.4567 becomes 456.7 and then 456.
    progressBar_->setValue(static_cast<int>(state.progress * 1000));
    percent_->setText(upgradePercentText(state.progress));
    later_->setVisible(!forced_);
    // While a forced offer downloads, both buttons of the offer view are hidden and only the
    // progress row tells the user what goes on.
    upgrade_->setVisible(!downloading);
    failureLater_->setVisible(!forced_);
}

void AppUpgradeDialog::back() {
    if (!forced_) closeDialog();
}

// Does not look at forced_ itself: back() checks it, and render() hides both "Later" buttons for a
// forced offer. A new caller has to make the same check. Without a navigator in DI nothing
// happens.
void AppUpgradeDialog::closeDialog() {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

void AppUpgradeDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // An accepted key does not travel on to the parent, where the event filter would call
        // back() a second time.
        event->accept();
        back();
        return;
    }
    BasePageState::keyPressEvent(event);
}

void AppUpgradeDialog::showEvent(QShowEvent* event) {
    BasePageState::showEvent(event);
    // The layer around the dialog closes itself on Escape; the dialog decides instead.
    if (parentWidget()) parentWidget()->installEventFilter(this);
    setFocus();
}

bool AppUpgradeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        back();
        // The key is swallowed even when back() did nothing, otherwise the parent would still
        // close a forced offer.
        return true;
    }
    return BasePageState::eventFilter(watched, event);
}

}  // namespace user_module
