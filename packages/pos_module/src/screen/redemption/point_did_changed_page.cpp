/*
 * Shows the goods lines whose points changed and asks whether to go on. Each line is turned into
 * texts first, then into a table row; the page sets the head row above a scroll area that holds
 * the others. show() gives the navigator both the narrow and the wide layout in one responsive
 * wrapper and awaits a single answer. That answer has three outcomes, so none has to be told apart
 * from false.
 */
#include "pos_module/src/screen/redemption/point_did_changed_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/redeem_config_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/redemption/point_did_changed_mobile_layout.h"
#include "pos_module/src/ui/change_notice_view.h"
#include "pos_module/src/ui/changed_lines_sheet.h"
#include "pos_module/src/ui/price_change_table_row.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {

// A line without a matching configuration still gets its row: pointsFor() is then handed an empty
// optional and decides the value.
PointChangedRowTexts pointChangedRowTexts(const data_module::SkuItem& line,
                                          const std::vector<data_module::RedeemConfigEntity>& configs) {
    core_module::MoneyFormatOptions plain;
    plain.digitsFlag = false;
    const auto config = std::find_if(configs.begin(), configs.end(),
                                     [&](const auto& candidate) { return candidate.spuId == line.goodsId; });
    const auto matching = config == configs.end() ? std::optional<data_module::RedeemConfigEntity>()
                                                  : std::optional<data_module::RedeemConfigEntity>(*config);
    // Price and points both start from originPrice; the line's quantity plays no part in either
    // text.
    return {
        .name = QString::fromStdString(line.name),
        .specification = line.specificationAttribute.empty()
                             ? QStringLiteral("--")
                             : QString::fromStdString(line.specificationAttribute),
        .price = core_module::MoneyFormatter::format(line.originPrice, plain),
        .points = QString::number(data_module::RedeemConfigEntity::pointsFor(line.originPrice, matching))};
}

std::vector<PriceChangeTableRow::Options> pointChangedLines(
    const std::vector<data_module::SkuItem>& changed,
    const std::vector<data_module::RedeemConfigEntity>& configs) {
    std::vector<PriceChangeTableRow::Options> lines;
    for (const auto& line : changed) {
        auto texts = pointChangedRowTexts(line, configs);
        // The texts were made for this pass alone, so their strings can be moved into the row.
        lines.push_back({.name = std::move(texts.name),
                         .specification = std::move(texts.specification),
                         .price = std::move(texts.price),
                         .points = std::move(texts.points)});
    }
    return lines;
}

PointDidChangedPage::PointDidChangedPage(const std::vector<data_module::SkuItem>& changed,
                                         const std::vector<data_module::RedeemConfigEntity>& configs,
                                         QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().points_change(),
                      .showClose = true,
                      .width = kDesktopWidth},
                     parent) {
    const auto s = pos_module::PosTexts::current();
    body()->addWidget(new ChangeNoticeView(s.the_points_did_changed_tip()));

    // The head row is always expected at the front: front() and begin() + 1 below would be
    // undefined on an empty vector. With three changed lines rows_ holds four entries.
    rows_ = changedLinesRows({.name = s.item_name(),
                              .specification = s.specification_t(),
                              .price = s.price(),
                              .points = s.points()},
                             pointChangedLines(changed, configs));
    body()->addWidget(rows_.front());
    // Only the rows after the head go into the scroll area, so the head stays in view while the
    // list scrolls.
    list_ = changedLinesScroll(std::vector<QWidget*>(rows_.begin() + 1, rows_.end()));
    list_->setFixedHeight(kListHeight);
    body()->addWidget(list_);

    cancel_ = makePosDialogOutlineButton(s.cancel_t(), [this] { closeThen(std::nullopt); });
    confirm_ = makePosDialogFilledButton(s.confirm_t(), [this] { closeThen(QVariant(true)); });
    cancel_->setFixedHeight(kButtonHeight);
    confirm_->setFixedHeight(kButtonHeight);
    addButtonRow({cancel_, confirm_});
}

QCoro::Task<std::optional<bool>> PointDidChangedPage::show(
    std::vector<data_module::SkuItem> changed, std::vector<data_module::RedeemConfigEntity> configs) {
    // The navigator is used without a null check, so it has to be registered before show() is
    // called.
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown =
        navigator->showDialog([changed = std::move(changed), configs = std::move(configs)]() -> QWidget* {
            // Both layouts are built from the same captured lists, so the two show the same lines
            // whichever one is on screen.
            return new core_module::ResponsiveWrapper(new PointDidChangedMobileLayout(changed, configs),
                                                      new PointDidChangedPage(changed, configs));
        });
    const auto result = co_await std::move(shown);
    // An invalid QVariant has to be caught here, since toBool() would make it false, which is an
    // answer of its own.
    if (!result || !result->isValid()) co_return std::nullopt;
    co_return result->toBool();
}

}  // namespace pos_module
