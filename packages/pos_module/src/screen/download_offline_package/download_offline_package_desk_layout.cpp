/*
 * Draws the download state as one of two views in a centred card: a progress bar with a
 * percentage, or an error with a cancel and a retry button. The constructor builds both views
 * once, and render() then only sets values and switches between them, so it can be called for
 * every new state. Taps leave through the callbacks in params_; the layout itself changes no state
 * on a tap.
 */
#include "pos_module/src/screen/download_offline_package/download_offline_package_desk_layout.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_state.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pos_module {

namespace {

constexpr int kDownloadDialogMaxWidth = 600;
// The bar counts in thousandths, so it also moves between whole percents: 0.125 is step 125, where
// a range of 100 would have to round.
constexpr int kDownloadBarSteps = 1000;

core_module::TextView* downloadDialogTitle() {
    auto* title = new core_module::TextView(
        pos_module::PosTexts::current().please_wait(),
        core_module::R::style().titleMedium.bold().withColor(core_module::R::color().text1));
    // Both views contain a label of this name, so a search for it should start at progressView or
    // failureView and not at the whole layout.
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignHCenter);
    return title;
}

core_module::TextView* downloadDialogLine(const QString& text) {
    auto* line = new core_module::TextView(
        text, core_module::R::style().bodyMedium.withColor(core_module::R::color().text2));
    line->setObjectName(QStringLiteral("message"));
    line->setAlignment(Qt::AlignHCenter);
    return line;
}

// The common top of both views, image above title. The column is handed back so that the caller
// can append its own rows, which appear in the order they are added.
QVBoxLayout* downloadDialogColumn(QWidget* view, const QString& image, std::optional<QColor> tint) {
    auto* column = core_module::columnLayout(view, {32, 32, 32, 32}, 12);
    column->addWidget(new core_module::AssetImage(image, {80, 80}, tint), 0, Qt::AlignHCenter);
    column->addWidget(downloadDialogTitle());
    return column;
}

}  // namespace

DownloadOfflinePackageDeskLayout::DownloadOfflinePackageDeskLayout(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("DownloadOfflinePackageDeskLayout"));
    // the dialog layer gives its content the whole window: the box is centred on it
    auto* box = new QWidget;
    core_module::styleWhiteCard(*box, QStringLiteral("downloadOfflinePackageBox"), 12);
    box->setMaximumWidth(kDownloadDialogMaxWidth);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* surface = new QVBoxLayout(this);
    // Keeps the box 24 pixels away from the edges of a small window.
    surface->setContentsMargins(24, 24, 24, 24);
    surface->addStretch(1);
    surface->addWidget(box, 0, Qt::AlignHCenter);
    surface->addStretch(1);

    // The layout makes its first widget the current one, so the progress view shows until render()
    // decides otherwise.
    views_ = new QStackedLayout(box);
    progressView_ = buildProgressView();
    failureView_ = buildFailureView();
    views_->addWidget(progressView_);
    views_->addWidget(failureView_);
}

QWidget* DownloadOfflinePackageDeskLayout::buildProgressView() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("progressView"));
    auto* column = downloadDialogColumn(view, QStringLiteral("images/hand.svg"),
                                        core_module::R::colorThemeExtension().colors->theme);
    column->addWidget(
        downloadDialogLine(pos_module::PosTexts::current().the_resource_is_being_decompressed()));

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // render() writes to this bar and to percent_ without a null test, so both have to be created
    // while the constructor runs.
    progressBar_ = new QProgressBar;
    progressBar_->setObjectName(QStringLiteral("downloadProgressBar"));
    progressBar_->setRange(0, kDownloadBarSteps);
    // The bar's own text is switched off because percent_ beside it shows one made from the
    // status.
    progressBar_->setTextVisible(false);
    progressBar_->setFixedHeight(8);
    progressBar_->setAccessibleName(pos_module::PosTexts::current().the_resource_is_being_decompressed());
    // The selectors repeat the object name set above; if one is renamed without the other, the bar
    // loses these colours.
    progressBar_->setStyleSheet(
        QStringLiteral("#downloadProgressBar { border: none; border-radius: 4px; background: %1; }"
                       "#downloadProgressBar::chunk { border-radius: 4px; background: %2; }")
            .arg(core_module::R::color().dividerGray.name(),
                 core_module::R::colorThemeExtension().colors->theme.name()));
    percent_ = new core_module::TextView(
        QString(), core_module::R::style().bodyMedium.withColor(core_module::R::color().text1));
    percent_->setObjectName(QStringLiteral("percent"));
    // Stretch 1 against 0: the bar takes the free width and the label only what its text needs.
    row->addWidget(progressBar_, 1, Qt::AlignVCenter);
    row->addWidget(percent_, 0, Qt::AlignVCenter);
    column->addSpacing(8);
    column->addLayout(row);
    return view;
}

QWidget* DownloadOfflinePackageDeskLayout::buildFailureView() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("failureView"));
    auto* column = downloadDialogColumn(view, QStringLiteral("images/error_icon.svg"), std::nullopt);
    column->addWidget(downloadDialogLine(
        pos_module::PosTexts::current().the_error_occurred_during_the_decompression_process()));

    const auto& s = pos_module::PosTexts::current();
    auto* cancel = new core_module::TWOutlineButton(
        new core_module::TextView(
            s.cancel_t(), core_module::R::style().bodyMedium.withColor(core_module::R::color().text1)),
        {.onTap =
             [this] {
                 // Both callbacks are optional; without one the tap does nothing. They are read
                 // from params_ at the tap, not copied when the button is built.
                 if (params_.onCancel) params_.onCancel();
             },
         .height = 36,
         .width = 106});
    cancel->setAccessibleName(s.cancel_t());
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* retry = new core_module::TWElevatedButton(
        new core_module::TextView(s.retry(), core_module::R::style().bodyMedium.withColor(Qt::white)),
        {.onTap =
             [this] {
                 if (params_.onRetry) params_.onRetry();
             },
         .height = 36,
         .width = 106});
    retry->setAccessibleName(s.retry());
    retry->setObjectName(QStringLiteral("retry"));
    cancelButton_ = cancel;
    retryButton_ = retry;

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    // Equal stretches on both sides keep the pair of buttons in the middle.
    row->addStretch(1);
    row->addWidget(cancel);
    row->addWidget(retry);
    row->addStretch(1);
    column->addSpacing(8);
    column->addLayout(row);
    return view;
}

void DownloadOfflinePackageDeskLayout::render(const DownloadOfflinePackageState& state) {
    if (std::holds_alternative<DownloadOfflinePackageFailure>(state.status)) {
        // The bar and the percentage are left at their last values here, which does no harm while
        // the other view covers them.
        views_->setCurrentWidget(failureView_);
        return;
    }
    const double value = downloadOfflinePackageProgressValue(state.status);
    // NaN is handled apart because clamp would let it through and lround has no defined result for
    // it. Other values are held within the bar: 0.4567 becomes step 457, and 1.2 becomes 1000.
    const double shown = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    progressBar_->setValue(static_cast<int>(std::lround(shown * kDownloadBarSteps)));
    // The text is made from the raw value, not from the clamped one, so the formatter also gets to
    // see NaN and values outside 0 to 1.
    percent_->setText(downloadOfflinePackagePercentText(value));
    // Switched last, so a view coming back after a failure already carries the new values.
    views_->setCurrentWidget(progressView_);
}

QString DownloadOfflinePackageDeskLayout::percentText() const {
    // Reads the label itself, so it is empty until render() has run with a status other than a
    // failure.
    return percent_->text();
}

}  // namespace pos_module
