/*
 * Asks how many of a member's points should pay part of an order and returns that number. The
 * constructor works out the cap set by the amount, builds three stacked parts and starts load(),
 * which fetches the member's balance and derives maxPoints_ from both limits. Edits of the field
 * go through onPointsChanged(), which enforces the cap and keeps pointsToUse_ and the saving texts
 * in step. confirm() closes with pointsToUse_, and open() turns the closed dialog into an
 * awaitable optional result.
 */
#include "pos_module/src/screen/settlement/view/point_deduction_dialog.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "data_module/src/helper/try_parse_int.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/src/ui/cell/member_avatar.h"
#include "zq_http_kit/src/api_service.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace pos_module {
namespace {

constexpr int kPointDeductionScale = 18;

// The style is bound to the object name, so the border and background apply to this box and not to
// the labels inside it. HexArgb keeps the alpha channel; without it the faint tint of the saving
// box would turn into the solid theme colour.
QWidget* pointDeductionBox(const QString& name, const QColor& background, const QColor& border) {
    auto* box = new QWidget;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }")
                           .arg(name, background.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    return box;
}

}  // namespace

// Adds back the money value of points already deducted, so that reopening the dialog offers the
// full range again. With actualAmount "90", a rate of 100 and 1000 points deducted, 1000 / 100 =
// 10 is added and the result is 100.
std::string PointDeductionFigures::amountBeforeDeduction(const std::string& actualAmount, int64_t pointsRate,
                                                         int64_t deductionPoints) {
    core_module::CalculatorCore applied(std::to_string(deductionPoints), kPointDeductionScale);
    applied.divide(std::to_string(pointsRate));  // a rate of 0 gives 0
    core_module::CalculatorCore amount(actualAmount, kPointDeductionScale);
    amount.add(applied.raw());
    return core_module::roundDecimalText(amount.raw(), kPointDeductionScale);
}

// Rounds down, because one point more would be worth more than the amount. At a rate of 100,
// "12.34" gives 1234 points, while "0.999" gives 99.9 and therefore 99.
int64_t PointDeductionFigures::maxPointsByAmount(const std::string& amount, int64_t pointsRate) {
    core_module::CalculatorCore points(amount, kPointDeductionScale);
    points.multiply(std::to_string(pointsRate));
    bool ok = false;
    // The long scale keeps a repeating fraction from costing a point. With 10 to pay, a rate of 3
    // and 1 point deducted, the earlier sum is 10.333... and the product 30.999... with 18
    // decimals; the nearest double is 31, so the floor gives 31. With two decimals, 10.33 * 3 =
    // 30.99 would give 30.
    const double value =
        QString::fromStdString(core_module::roundDecimalText(points.raw(), kPointDeductionScale))
            .toDouble(&ok);
    // Casting an infinite or NaN double to an integer is undefined, so such values end here as 0.
    if (!ok || !std::isfinite(value)) return 0;
    return static_cast<int64_t>(std::floor(value));
}

// The smaller limit wins: 50 available points against 1234 by amount gives 50. A balance below 1,
// including a negative one, gives 0 instead of a negative cap.
int64_t PointDeductionFigures::maxPoints(int64_t availablePoints, int64_t maxPointsByAmount) {
    return availablePoints >= 1 ? std::min(availablePoints, maxPointsByAmount) : 0;
}

// 250 points at a rate of 100 save 2.5, which is then formatted with the number of decimals of the
// configured currency.
QString PointDeductionFigures::savingText(int64_t points, int64_t pointsRate) {
    core_module::CalculatorCore saving(std::to_string(points));
    saving.divide(std::to_string(pointsRate));
    core_module::CurrencyOptions options;
    options.decimalDigits = config_module::Config::symbol().decimalDigits;
    return core_module::formatCurrency(saving.raw(), options);
}

PointDeductionDialog::PointDeductionDialog(Params params, QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().points_deduct_order_amount()}, parent),
      params_(std::move(params)) {
    const auto s = pos_module::PosTexts::current();
    const auto& colors = core_module::R::color();
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    setObjectName(QStringLiteral("PointDeductionDialog"));
    // The order matters: the amount before deduction is the input of the cap below. Neither value
    // changes later, so each load() combines the same amount cap with a fresh balance.
    amountBeforeDeduction_ = PointDeductionFigures::amountBeforeDeduction(
        params_.actualAmount, params_.pointsRate, params_.deductionPoints);
    maxPointsByAmount_ = PointDeductionFigures::maxPointsByAmount(amountBeforeDeduction_, params_.pointsRate);

    auto* holder = new QWidget;
    // The order of the addWidget() calls on this layout defines the indexes that load(),
    // showLoaded() and shownPart() use: 0 loading, 1 refresh, 2 content. A new part belongs at the
    // end, or those numbers must change too.
    parts_ = new QStackedLayout(holder);
    parts_->addWidget(new core_module::LoadingIndicator);
    auto* refresh = new QToolButton;
    refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    refresh->setIconSize(QSize(32, 32));
    refresh->setAutoRaise(true);
    refresh->setAccessibleName(s.refresh_t());
    connect(refresh, &QToolButton::clicked, this, [this] { (void)load(); });
    refresh_ = refresh;
    auto* refreshRow = new QWidget;
    auto* refreshLine = new QHBoxLayout(refreshRow);
    refreshLine->addWidget(refresh, 0, Qt::AlignCenter);
    parts_->addWidget(refreshRow);

    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 12);
    column->addWidget(
        new core_module::TextView(s.customer_t() + QStringLiteral(":"), core_module::R::style().bodyMedium));
    auto* card =
        pointDeductionBox(QStringLiteral("pointMemberCard"), colors.backgroundGray, colors.backgroundGray);
    auto* cardRow = new QHBoxLayout(card);
    cardRow->addWidget(new MemberAvatar(params_.member, 40));
    auto* who = new QVBoxLayout;
    auto* name = new core_module::TextView(QString::fromStdString(params_.member.name),
                                           core_module::R::style().bodyMedium.bold());
    who->addWidget(name);
    auto* availableRow = new QHBoxLayout;
    availableRow->addWidget(new core_module::TextView(s.available_points() + QStringLiteral(": "),
                                                      core_module::R::style().bodySmall));
    available_ = new core_module::TextView(QStringLiteral("0"),
                                           core_module::R::style().bodySmall.bold().withColor(theme));
    availableRow->addWidget(available_);
    availableRow->addWidget(
        new core_module::TextView(QStringLiteral(" ") + s.pts(), core_module::R::style().bodySmall));
    availableRow->addStretch(1);
    who->addLayout(availableRow);
    cardRow->addLayout(who, 1);
    column->addWidget(card);

    auto* rate =
        pointDeductionBox(QStringLiteral("pointRateRow"), colors.backgroundGray, colors.backgroundGray);
    auto* rateRow = new QHBoxLayout(rate);
    rateRow->addWidget(new core_module::TextView(s.exchange_rate(), core_module::R::style().bodyMedium));
    rateRow->addStretch(1);
    rateRow->addWidget(
        new core_module::TextView(config_module::Config::symbol().currencySymbol + QStringLiteral("1 = "),
                                  core_module::R::style().bodyMedium));
    rateRow->addWidget(new core_module::TextView(QString::number(params_.pointsRate),
                                                 core_module::R::style().bodyMedium.bold().withColor(theme)));
    rateRow->addWidget(
        new core_module::TextView(QStringLiteral(" ") + s.point_t(), core_module::R::style().bodyMedium));
    column->addWidget(rate);

    column->addWidget(
        new core_module::TextView(s.points_to_use(), core_module::R::style().bodyMedium.bold()));
    auto* field = new core_module::PrimaryTextField(
        {.hintText = QStringLiteral("0"), .maxLength = 9, .textAlign = Qt::AlignLeft | Qt::AlignVCenter});
    // Only digits can be typed, so a negative entry is impossible and the largest is 999999999. An
    // empty field is also accepted and counts as 0. The cap written back by onPointsChanged() is
    // smaller than the entry it replaces, so the length limit does not cut it.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), field));
    field->setAccessibleName(s.points_to_use());
    field_ = field;
    column->addWidget(field_);
    maximum_ =
        new core_module::TextView(QString(), core_module::R::style().bodySmall.withColor(colors.text2));
    column->addWidget(maximum_);

    QColor tint = theme;
    tint.setAlphaF(0.08);
    auto* savingBox = pointDeductionBox(QStringLiteral("pointSavingBox"), tint, theme);
    auto* savingRow = new QHBoxLayout(savingBox);
    savingRow->addWidget(new core_module::TextView(s.you_will_save(), core_module::R::style().bodyMedium));
    saving_ =
        new core_module::TextView(QString(), core_module::R::style().bodyMedium.bold().withColor(theme));
    savingRow->addWidget(saving_);
    using_ = new core_module::TextView(QString(), core_module::R::style().bodyMedium);
    savingRow->addWidget(using_);
    savingRow->addStretch(1);
    column->addWidget(savingBox);
    parts_->addWidget(content);
    body()->addWidget(holder);

    addButtonRow({makePosDialogOutlineButton(s.cancel_t(), [this] { closeThen(std::nullopt); }),
                  makePosDialogFilledButton(s.confirm_t(), [this] { confirm(); })});
    // Only this connection goes: cutting all of the field's own ones would also cut its destroyed
    // signal, and the style sheet's cache would keep the deleted field (the next style sheet of the
    // application then crashes).
    const auto pointsChanged = connect(field_, &QLineEdit::textChanged, this, [this] { onPointsChanged(); });
    disposeBag().add([pointsChanged] { QObject::disconnect(pointsChanged); });
    initState();
    // The new field has not emitted a change yet, so the handler is run once by hand. It reads the
    // empty text as 0 and fills the saving and usage texts before any data has arrived.
    onPointsChanged();
    (void)load();
}

// Returns nullopt when the dialog closes without a value, as Cancel does, or with a value of
// another type. Confirming 0 points is different: it returns a result whose points are 0.
QCoro::Task<std::optional<PointDeductionResult>> PointDeductionDialog::open(Params params) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog([params] { return new PointDeductionDialog(params); });
    const auto result = co_await std::move(shown);
    if (!result || !result->canConvert<PointDeductionResult>()) co_return std::nullopt;
    co_return result->value<PointDeductionResult>();
}

int PointDeductionDialog::shownPart() const {
    return parts_->currentIndex();
}

QString PointDeductionDialog::savingText() const {
    return saving_->text();
}

QCoro::Task<void> PointDeductionDialog::load() {
    parts_->setCurrentIndex(0);
    // Each call takes a new number. If load() is called again while a request is still running,
    // the older answer no longer matches loadGeneration_ and is dropped, so it cannot overwrite
    // the newer one.
    const int generation = ++loadGeneration_;
    QPointer<PointDeductionDialog> self(this);
    std::vector<data_module::MemberPointLevelEntity> accounts;
    // Without a registered ApiService the list stays empty, which leads to the refresh icon just
    // as a failed request does.
    if (auto api = core_module::DI::tryGet<zq_http_kit::ApiService>()) {
        MemberRepository repository(api);
        auto request = repository.loadMemberPointAccounts({params_.member.id.value_or(0)});
        auto answer = co_await std::move(request);
        if (answer.isRight() && answer.right()) accounts = *answer.right();  // a failure counts as empty
    }
    // The dialog may have been destroyed during the await. self must be tested first, because
    // reading loadGeneration_ through a deleted dialog is undefined; the short-circuit of ||
    // guarantees that order.
    if (!self || generation != loadGeneration_) co_return;
    if (accounts.empty()) {
        parts_->setCurrentIndex(1);
        co_return;
    }
    // Only the first account counts. An entry without a pointAccount is a balance of 0 and still
    // shows the content, with a maximum of 0, whereas an empty list shows the refresh icon.
    availablePoints_ = accounts.front().pointAccount ? accounts.front().pointAccount->availablePoints : 0;
    maxPoints_ = PointDeductionFigures::maxPoints(availablePoints_, maxPointsByAmount_);
    showLoaded();
}

// Needs availablePoints_ and maxPoints_ to be set already. The last call checks the text in the
// field against the new cap: if 500 was entered and a reload lowers the maximum to 300, the field
// changes to 300.
void PointDeductionDialog::showLoaded() {
    available_->setText(QString::number(availablePoints_));
    maximum_->setText(
        formatWithArgs(pos_module::PosTexts::current().maximum_point_pts(), {QString::number(maxPoints_)}));
    parts_->setCurrentIndex(2);
    onPointsChanged();
}

void PointDeductionDialog::onPointsChanged() {
    const int64_t value = data_module::tryParseInt(field_->text().toStdString()).value_or(0);
    if (maxPoints_ >= value) {
        pointsToUse_ = value;
    } else {
        // With a cap of 300 and an entry of 500, setText() emits textChanged and the nested call
        // stores 300 and refreshes the labels. It takes the first branch because the cap equals
        // the value, so the recursion stops there. This outer call then only puts the cursor at
        // the end and must return, since its own value is still 500.
        field_->setText(QString::number(maxPoints_));  // runs this again with the cap
        field_->setCursorPosition(int(field_->text().size()));
        return;
    }
    saving_->setText(PointDeductionFigures::savingText(pointsToUse_, params_.pointsRate));
    using_->setText(formatWithArgs(pos_module::PosTexts::current().using_points_format(),
                                   {QString::number(pointsToUse_)}));
}

void PointDeductionDialog::confirm() {
    // The cap already keeps an entry within a positive balance, so this catches a negative one:
    // with -5 available, even 0 points is refused. The dialog stays open after the toast.
    if (availablePoints_ < pointsToUse_) {
        core_module::showToast(pos_module::PosTexts::current().insufficient_points_please_enter_again());
        return;
    }
    PointDeductionResult result;
    result.points = pointsToUse_;
    closeThen(QVariant::fromValue(result));
}

}  // namespace pos_module
