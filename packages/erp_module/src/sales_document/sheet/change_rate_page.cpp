/*
 * Shows a sheet where the user edits a document's exchange rate and chooses to use it for this
 * transaction only or to store it as the latest rate. Opening it starts a request for the
 * currency's latest rate, and the form stays hidden behind a spinner until that ends, since the
 * answer supplies the magnification. Saving checks the typed rate, sends it to the server first if
 * the latest option is chosen, and closes the sheet with a custom operation. Coroutines hold the
 * page through a QPointer and check it after each wait, because the sheet may be gone by then.
 */
#include "erp_module/src/sales_document/sheet/change_rate_page.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/decimal.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/ui/sale_sheet_input_rules.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

constexpr const char* kChangeRateDateFormat = "yyyy-MM-dd HH:mm:ss";

std::shared_ptr<zq_http_kit::ApiService> changeRateApi() {
    return core_module::DI::tryGet<zq_http_kit::ApiService>();
}

}  // namespace

// A custom rate is shown as it was entered; otherwise the latest known rate is used, or 1 when
// there is none.
std::string changeRateInitialText(const ExChangeRateOperation& current) {
    if (const auto* custom = std::get_if<ExChangeRateCustomOperation>(&current)) return custom->rate;
    const auto& latest = std::get<ExChangeRateLatestOperation>(current);
    return latest.rate ? latest.rate->effectiveRate() : std::string("1");
}

// Text that does not parse counts as zero and is refused along with empty and zero input.
bool isIncorrectExchangeRate(const QString& text) {
    const std::string trimmed = text.trimmed().toStdString();
    return trimmed.empty() || core_module::isZero(core_module::parseDecimalOrZero(trimmed));
}

// The field holds the rate of one unit, while the server is sent the rate of magnifyNum units:
// 0.065 typed at 100 is sent as 6.5.
std::string magnifiedRateText(const QString& typed, int64_t magnifyNum) {
    return core_module::decimalText(core_module::parseDecimalOrZero(typed.trimmed().toStdString()) *
                                    core_module::parseDecimalOrZero(std::to_string(magnifyNum)));
}

// The bag is shared by value, so it can still be asked after the page that made it is destroyed.
QCoro::Task<> changeRateLoadLatest(QPointer<ChangeRatePage> page,
                                   std::shared_ptr<zq_http_kit::APIDisposeBag> bag, int64_t currencyId) {
    const auto api = changeRateApi();
    if (!api) {
        // Reported as loaded without a rate, or the spinner would stay and save() would ignore
        // each tap.
        if (page) page->loaded(std::nullopt);
        co_return;
    }
    auto request = getLastNewExchangeRate(*api, currencyId, bag);
    const auto answer = co_await std::move(request);
    // an answer after the sheet closed is dropped
    if (!page || bag->isCancelled()) co_return;
    // A failed request is treated like a missing rate: the form opens and the magnification falls
    // back to 1.
    page->loaded(answer.isRight() ? answer.right() : std::nullopt);
}

// The typed text is taken by value, as the caller's string is gone once the coroutine has
// suspended.
QCoro::Task<> changeRateSaveLatest(QPointer<ChangeRatePage> page, QString typed) {
    const auto api = changeRateApi();
    if (!page || !api) co_return;
    // Read before the wait, so the result carries the same magnification that was sent, and the
    // page is not needed for it later.
    const int64_t magnification = page->magnification();
    const int64_t currencyId = page->params_.currencyId;
    // Makes save() ignore further taps while the request runs.
    page->saving_ = true;
    core_module::ToastUtils::showLoading();
    auto request =
        updateExchangeRate(*api, magnifiedRateText(typed, magnification), currencyId, magnification);
    const auto answer = co_await std::move(request);
    // Comes before the page check, so the loading indicator is dismissed even if the sheet was
    // closed meanwhile.
    core_module::ToastUtils::dismissLoading();
    if (!page) co_return;
    page->saving_ = false;
    // The sheet stays open with the typed text, and since saving_ is already reset the user can
    // try again.
    if (answer.isLeft()) {
        core_module::ToastUtils::showMsg(QString::fromStdString(answer.left().message));
        co_return;
    }
    const auto& updated = answer.right();
    // Returns the rate of one unit as typed, not the multiplied one that was sent; the date is the
    // server's, or empty if it answered without a rate.
    page->close({.rate = typed.toStdString(),
                 .magnification = magnification,
                 .date = updated ? updated->effectiveDate : std::string()});
}

ChangeRatePage::Params ChangeRatePage::paramsFor(const CurrencyEntity& currency,
                                                 ExChangeRateOperation current) {
    Params params;
    params.currencyId = currency.id;
    params.foreignCurrencyCode = currency.currencyCode;
    params.localCurrencyCode = config_module::Config::symbol().currencyCode.toStdString();
    params.current = std::move(current);
    return params;
}

// Builds the spinner and the hidden form, and starts the request last, when the widgets loaded()
// touches exist.
ChangeRatePage::ChangeRatePage(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), bag_(std::make_shared<zq_http_kit::APIDisposeBag>()) {
    setObjectName(QStringLiteral("ChangeRatePage"));
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    spinner_ = new core_module::LoadingIndicator;
    column->addWidget(spinner_, 0, Qt::AlignCenter);

    ready_ = new QWidget;
    auto* readyColumn = core_module::columnLayout(ready_, {}, 12);
    auto* rateBox = new QWidget;
    rateBox->setObjectName(QStringLiteral("changeRateBox"));
    rateBox->setStyleSheet(QStringLiteral("#changeRateBox { background: %1; border-radius: 8px; }")
                               .arg(colors.backgroundGray.name()));
    auto* rateRow = new QHBoxLayout(rateBox);
    rateRow->setContentsMargins(12, 10, 12, 10);
    const auto code = style.bodyMedium.bold().withColor(colors.text2);
    rateRow->addWidget(new core_module::TextView(
        QStringLiteral("1 ") + QString::fromStdString(params_.foreignCurrencyCode) + QStringLiteral(" ="),
        code));
    field_ = new core_module::PrimaryTextField({.textAlign = Qt::AlignRight});
    field_->setObjectName(QStringLiteral("changeRateField"));
    field_->setAccessibleName(s.edit_exchange_rate());
    field_->setFixedHeight(40);
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field_->setText(QString::fromStdString(changeRateInitialText(params_.current)));
    bindSaleSheetInputRules(field_, exchangeRateInputRules());
    rateRow->addWidget(field_, 1);
    rateRow->addWidget(new core_module::TextView(QString::fromStdString(params_.localCurrencyCode), code));
    readyColumn->addWidget(rateBox);
    readyColumn->addWidget(buildOptions());
    column->addWidget(ready_);
    column->addStretch(1);
    ready_->hide();

    // Not added to the page's own layout: buildSheet hands it to the surrounding sheet box.
    save_ =
        new core_module::TWElevatedButton(new QLabel(s.save()), {.onTap = [this] { save(); }, .height = 32});
    save_->setAccessibleName(s.save());
    // Needs both option rows, so it has to follow buildOptions().
    choose(Choice::onHold);
    // The task starts running at once and goes on after its handle is discarded. Without an API
    // service it calls loaded() before the constructor returns.
    auto loading = changeRateLoadLatest(QPointer<ChangeRatePage>(this), bag_, params_.currencyId);
    (void)loading;
}

// Cancels the bag of the latest-rate request; changeRateLoadLatest then drops any answer.
ChangeRatePage::~ChangeRatePage() {
    bag_->cancel();
}

QWidget* ChangeRatePage::buildOptions() {
    const erp_module::ErpTexts s;
    auto* options = new QWidget;
    auto* column = core_module::columnLayout(options, {}, 4);
    // Each row holds both the selected and the normal icon, and choose() finds them by object name
    // and shows one of the two. Renaming one here without the other place would leave findChild
    // with null.
    auto row = [&](const QString& text, Choice choice) {
        auto* face = new QWidget;
        auto* line = new QHBoxLayout(face);
        line->setContentsMargins(0, 8, 0, 8);
        line->setSpacing(8);
        auto* selected = new core_module::AssetImage(QStringLiteral("images/circle_checkbox_selected.svg"),
                                                     QSizeF(18, 18));
        selected->setObjectName(QStringLiteral("changeRateSelected"));
        auto* normal =
            new core_module::AssetImage(QStringLiteral("images/circle_checkbox_normal.svg"), QSizeF(18, 18));
        normal->setObjectName(QStringLiteral("changeRateNormal"));
        line->addWidget(selected);
        line->addWidget(normal);
        line->addWidget(new core_module::TextView(text, core_module::R::style().bodyMedium), 1);
        auto* detector = new zu_devora_zar::SingleGestureDetector;
        detector->setChild(face);
        detector->setAccessibleName(text);
        detector->setOnTap([this, choice] { choose(choice); });
        column->addWidget(detector);
        return detector;
    };
    onHoldRow_ = row(s.for_this_transaction_only(), Choice::onHold);
    latestRow_ = row(s.update_to_the_latest_exchange_Rate(), Choice::latest);
    return options;
}

core_module::BottomSheetBox2* ChangeRatePage::buildSheet(ChangeRatePage* page) {
    return new core_module::BottomSheetBox2(page, erp_module::ErpTexts().edit_exchange_rate(), page->save_);
}

zu_devora_zar::SingleGestureDetector* ChangeRatePage::optionRow(Choice choice) const {
    return choice == Choice::onHold ? onHoldRow_ : latestRow_;
}

// Updates both rows on every call, so exactly one is marked as chosen, and mirrors the state in
// the "checked" property.
void ChangeRatePage::choose(Choice choice) {
    choice_ = choice;
    for (auto* row : {onHoldRow_, latestRow_}) {
        const bool chosen = row == optionRow(choice);
        row->findChild<QWidget*>(QStringLiteral("changeRateSelected"))->setVisible(chosen);
        row->findChild<QWidget*>(QStringLiteral("changeRateNormal"))->setVisible(!chosen);
        row->setProperty("checked", chosen);
    }
}

// Ends the loading state whether or not a rate came, and from here on save() accepts taps.
void ChangeRatePage::loaded(std::optional<ExchangeRateEntity> latest) {
    loading_ = false;
    latest_ = std::move(latest);
    spinner_->hide();
    ready_->show();
}

// Falls back to 1 without a latest rate or with a zero magnification, which would otherwise turn
// every rate sent into zero.
int64_t ChangeRatePage::magnification() const {
    return latest_ && latest_->magnifyNum != 0 ? latest_->magnifyNum : 1;
}

void ChangeRatePage::save() {
    // While loading, the magnification is not yet known; while saving, a second tap would send the
    // rate twice.
    if (loading_ || saving_) return;
    const QString typed = field_->text();
    if (isIncorrectExchangeRate(typed)) {
        core_module::ToastUtils::showMsg(erp_module::ErpTexts().incorrect_exchange_rate());
        return;
    }
    if (choice_ == Choice::latest) {
        // The coroutine closes the sheet itself once the server has accepted the rate.
        auto saving = changeRateSaveLatest(QPointer<ChangeRatePage>(this), typed);
        (void)saving;
        return;
    }
    // The clock can be replaced through the params; by default it is the local time.
    const QDateTime now = params_.now ? params_.now() : QDateTime::currentDateTime();
    close({.rate = typed.toStdString(),
           .magnification = magnification(),
           .date = now.toString(QString::fromLatin1(kChangeRateDateFormat)).toStdString()});
}

// The result travels as a QVariant, which showChangeRatePage converts back to the same type.
void ChangeRatePage::close(ExChangeRateCustomOperation result) {
    core_module::RouteHost::pop(this, QVariant::fromValue(std::move(result)));
}

// Gives the chosen rate, or nothing when there is no navigator or the sheet was closed without a
// result.
QCoro::Task<std::optional<ExChangeRateCustomOperation>> showChangeRatePage(ChangeRatePage::Params params) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return std::nullopt;
    auto shown = navigator->showModalBottomSheet(
        [params = std::move(params)]() { return ChangeRatePage::buildSheet(new ChangeRatePage(params)); },
        QColor(Qt::transparent), std::nullopt, true, true, true);
    const std::optional<QVariant> result = co_await std::move(shown);
    // A result of another type is treated like a dismissed sheet.
    if (!result || !result->canConvert<ExChangeRateCustomOperation>()) co_return std::nullopt;
    co_return result->value<ExChangeRateCustomOperation>();
}

}  // namespace erp_module
