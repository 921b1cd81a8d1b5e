/*
 * Shows a document's expense lines in a scrolling sheet: a summary card with the total and the
 * line count, then one tile for each line. The constructor draws everything from the params at
 * once, then starts loadNames, which fills expenseTypes_ and has the tiles drawn a second time.
 * Only the tiles depend on that answer; the total and the count are set once. The sheet may close
 * while the request runs, so the coroutine holds it through a QPointer instead of a plain this.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_expense_list_bottom_sheet.h"

#include "config_module/src/config.h"
#include "config_module/src/symbol_config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/page_entity.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/ui/whole_list_sheet_parts.h"
#include "zq_http_kit/src/api_service.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// A line without an amount is shown as zero.
QString expenseListMoney(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(std::string("0")));
}

}  // namespace

TransferStockExpenseListBottomSheet::TransferStockExpenseListBottomSheet(Params params, QWidget* parent)
    : BasePageState(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("TransferStockExpenseListBottomSheet"));
    // Starts from "0", so a document without lines still has a total, and a line without a local
    // amount adds nothing: 10.125, none and 2.5 give 12.625.
    core_module::CalculatorCore sum("0");
    for (const auto& cost : params_.costs) sum.add(cost.localMoney.value_or(std::string("0")));
    computedTotal_ = sum.exactText();

    const erp_module::ErpTexts s;
    const auto& colors = core_module::R::color();
    auto* summary = new QWidget;
    auto* summaryColumn = core_module::columnLayout(summary, {}, 4);
    summaryColumn->addWidget(
        new core_module::TextView(s.total() + QLatin1Char('(') + params_.currencyLabel + QLatin1Char(')'),
                                  core_module::R::style().bodySmall.withColor(colors.text2)));
    // The caller's total wins even where it differs from the sum of the lines; computedTotal_
    // keeps the sum either way.
    const std::string total = params_.total.value_or(computedTotal_);
    total_ = new core_module::TextView(
        params_.currencyLabel + QLatin1Char(' ') + core_module::MoneyFormatter::format(total),
        core_module::R::style().titleMedium.bold());
    total_->setMaxLines(2);
    summaryColumn->addWidget(total_);
    count_ = new core_module::TextView(
        QString::number(params_.costs.size()) + QLatin1Char(' ') + s.other_stock_detail_items(),
        core_module::R::style().bodySmall.withColor(colors.text2));
    summaryColumn->addWidget(count_);

    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(12, 12, 12, 12);
    bodyColumn->setSpacing(core_module::R::gap().gap12);
    bodyColumn->addWidget(new core_module::PavuCard(
        summary, {.padding = QMargins(16, 16, 16, 16), .color = colors.backgroundGray}));
    // The tiles get a layout of their own, so a later redraw puts them back between the summary
    // and the stretch, which holds them at the top of a short list.
    list_ = new QVBoxLayout;
    list_->setSpacing(core_module::R::gap().gap8);
    bodyColumn->addLayout(list_);
    bodyColumn->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll);

    // Needs list_ in place. These first tiles carry "--" as their names and stay as they are if
    // the names never come.
    renderTiles();
    auto loading = loadNames(QPointer<TransferStockExpenseListBottomSheet>(this));
    (void)loading;  // the tiles follow its answer
    initState();
}

QWidget* TransferStockExpenseListBottomSheet::build(Params params) {
    return new core_module::BottomSheetBox(new TransferStockExpenseListBottomSheet(std::move(params)),
                                           erp_module::ErpTexts().expenses());
}

QCoro::Task<> TransferStockExpenseListBottomSheet::show(Params params) {
    // The builder owns a copy of the params and copies it again on each call, so it can run more
    // than once.
    auto shown = showWholeListSheet([params] { return build(params); });
    co_await std::move(shown);
}

std::vector<QWidget*> TransferStockExpenseListBottomSheet::tiles() const {
    return wholeListSheetLive(tiles_);
}

std::string TransferStockExpenseListBottomSheet::displayRate(const TransferStockOrderDetailCost& cost) {
    // An absent or zero magnification counts as 1, which keeps the division defined. A stored rate
    // of 725 with magnification 100 is shown as 7.25, and with none as 725.
    const int64_t magnification = cost.magnifyNum.value_or(0) == 0 ? 1 : *cost.magnifyNum;
    const std::string quotient = data_module::pricingQuotient(cost.exchangeRate.value_or(std::string("0")),
                                                              std::to_string(magnification));
    return core_module::decimalText(core_module::parseDecimalOrZero(quotient));
}

// Static, with the sheet as a guarded pointer, because a member coroutine would go on using this
// after the sheet is destroyed.
QCoro::Task<> TransferStockExpenseListBottomSheet::loadNames(
    QPointer<TransferStockExpenseListBottomSheet> self) {
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    // Without a sheet or an ApiService nothing is asked, and the tiles keep "--".
    if (!self || !api) co_return;
    std::vector<int64_t> ids;
    // One id for each line, repeats included; a line without a type is asked for as 0.
    for (const auto& cost : self->params_.costs) ids.push_back(cost.exp.value_or(0));
    auto asking = expElect(*api, 1, kNamesPageSize, "", ids);
    const auto answer = co_await std::move(asking);
    // The sheet may have been destroyed during the wait, so self must not be touched before this
    // check.
    if (!self) co_return;
    // A failed request only shows its message; the sheet stays usable with unnamed lines.
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return;
    }
    for (const ExpElectEntity& type : answer.right().value_or(PageEntity<ExpElectEntity>{}).dataOrEmpty())
        self->expenseTypes_[type.id] = type;
    self->renderTiles();
}

// Replaces all the tiles with new ones built from params_.costs, so it can be called again
// whenever expenseTypes_ changes. The order of tiles_ follows that of the costs.
void TransferStockExpenseListBottomSheet::renderTiles() {
    for (const auto& tile : tiles_)
        if (tile) {
            // deleteLater frees the tile only once control is back in the event loop, so it is
            // taken out of the layout and hidden first; otherwise old and new tiles could show
            // together.
            list_->removeWidget(tile);
            tile->hide();
            tile->deleteLater();
        }
    tiles_.clear();
    for (const auto& cost : params_.costs) {
        QWidget* tile = buildTile(cost);
        list_->addWidget(tile);
        tiles_.emplace_back(tile);
    }
}

QWidget* TransferStockExpenseListBottomSheet::buildTile(const TransferStockOrderDetailCost& cost) const {
    const erp_module::ErpTexts s;
    const auto& colors = core_module::R::color();
    const auto& symbol = config_module::Config::symbol();
    // "--" covers both a type that is not in the map, as before the answer, and a type that came
    // without a name.
    const auto type = expenseTypes_.find(cost.exp);
    const QString name = type != expenseTypes_.end() && type->second.name
                             ? QString::fromStdString(*type->second.name)
                             : QStringLiteral("--");
    // The detail line gives the amount in the line's own currency, marked with its currency code;
    // the company-currency amount stands at the right of the tile.
    QString detail = core_module::formatCurrency(
        expenseListMoney(cost.money),
        {.currencySymbol = QString::fromStdString(cost.foreignCurrencyCode.value_or(std::string()))});
    // The rate is added only when the line's currency differs from the configured one. A line
    // without a currency id does not equal a set id, so it shows its rate too.
    if (cost.foreignCurrencyId != std::optional<int64_t>(symbol.currencyId))
        detail +=
            QStringLiteral(" · ") + s.rate_t() + QLatin1Char(' ') + QString::fromStdString(displayRate(cost));

    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    lines->addWidget(new core_module::TextView(name, core_module::R::style().bodyMedium.bold()));
    lines->addWidget(
        new core_module::TextView(detail, core_module::R::style().bodySmall.withColor(colors.text2)));
    // The stretch gives the spare width to the texts, which pushes the amount to the right edge.
    row->addLayout(lines, 1);
    auto* amount = new core_module::TextView(core_module::formatCurrency(expenseListMoney(cost.localMoney)),
                                             core_module::R::style().bodyMedium.bold());
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(amount, 0, Qt::AlignTop);
    auto* tile = new core_module::PavuCard(
        content,
        {.padding = QMargins(12, 12, 12, 12), .border = core_module::BoxBorder{colors.dividerGray, 1}});
    tile->setObjectName(QStringLiteral("expenseListTile"));
    return tile;
}

}  // namespace erp_module
