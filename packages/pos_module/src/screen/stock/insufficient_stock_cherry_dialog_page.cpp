#include "pos_module/src/screen/stock/insufficient_stock_cherry_dialog_page.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "data_module/src/entity/stock_entity.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pos_module {

bool isShortStockCherry(const data_module::StockCherryEntity& row) {
    return (row.reservedStockDocList && !row.reservedStockDocList->empty()) ||
           row.reqNums > row.availableStockCount;
}

InsufficientStockCherryDialogPage::InsufficientStockCherryDialogPage(
    const std::vector<data_module::StockCherryEntity>& rows, QWidget* parent)
    : PosDialogFrame(
          {.title = core_module::S::current().pos_stock_insufficient_not_allowed(), .showClose = true},
          parent) {
    const auto s = core_module::S::current();
    for (const auto& row : rows) {
        if (!isShortStockCherry(row)) continue;
        QString name = QString::fromStdString(row.goodsName.value_or(std::string()));
        const auto spec = row.goodSpecificsInfoName.value_or(std::string());
        if (!spec.empty()) name += QStringLiteral(" (") + QString::fromStdString(spec) + QLatin1Char(')');
        auto* label = new QLabel(
            QStringLiteral("%1  %2 / %3: %4")
                .arg(name, row.reqNums.toString(), s.available_stock(), row.availableStockCount.toString()));
        label->setWordWrap(true);
        body()->addWidget(label);
        ++shownRows_;
    }
    addButtonRow({makePosDialogFilledButton(s.got_it(), [this] { closeThen(std::nullopt); })});
}

QCoro::Task<> showInsufficientStockCherryDialog(std::vector<data_module::StockCherryEntity> rows) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog(
        [rows = std::move(rows)] { return new InsufficientStockCherryDialogPage(rows); });
    co_await std::move(shown);
}

}  // namespace pos_module
