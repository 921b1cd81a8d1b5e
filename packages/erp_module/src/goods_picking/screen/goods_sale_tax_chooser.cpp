/*
 * Lets the user pick a sales tax in a modal bottom sheet and hands the answer back as a coroutine
 * result, in the form the specification page expects of its chooser.
 */
#include "erp_module/src/goods_picking/screen/goods_sale_tax_chooser.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "erp_module/src/goods_picking/screen/goods_specification_page.h"
#include "erp_module/src/goods_picking/widget/goods_order_bottom_view.h"
#include "erp_module/src/ui/selector/goods_option_selector_sheets.h"

#include <QColor>

#include <memory>

namespace erp_module {

namespace {

QCoro::Task<std::optional<SaleTaxSelection>> goodsSaleTaxChoose(std::optional<SaleTaxSelection> current) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Without a navigator the answer is the same as for a sheet closed unanswered.
    if (!navigator) co_return std::nullopt;
    // Shared between this coroutine and the sheet's callback, so whichever lives longer still has
    // a valid place for the answer.
    auto chosen = std::make_shared<std::optional<SaleTaxSelection>>();
    GoodsSaleTaxSelectionBottomSheet::Params params;
    params.initialValue = std::move(current);
    params.onSelected = [chosen](std::optional<SaleTaxSelection> selection) {
        *chosen = std::move(selection);
    };
    const auto sheet = std::make_shared<GoodsSaleTaxSelectionBottomSheet>(std::move(params));
    auto shown = navigator->showModalBottomSheet([sheet] { return sheet->build(); }, QColor(Qt::transparent),
                                                 std::nullopt, true, true, true);
    // Resumes once the sheet is closed; the answer is read after that, as it stays empty until a
    // row is tapped.
    co_await std::move(shown);
    std::optional<SaleTaxSelection> answer = *chosen;
    co_return answer;
}

}  // namespace

GoodsSpecificationPage::TaxChooser goodsSaleTaxChooser() {
    return [](std::optional<SaleTaxSelection> current) { return goodsSaleTaxChoose(std::move(current)); };
}

void installGoodsSaleTaxChooser() {
    GoodsSpecificationPage::setTaxChooser(goodsSaleTaxChooser());
}

}  // namespace erp_module
