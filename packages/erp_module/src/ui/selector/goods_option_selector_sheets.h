#pragma once

// The selector sheets of the goods editor's option fields: the tax authority's (eTIMS) lists, the
// sales tax, the legacy tax rate and the unit of measure, over PavuAbsSelectorBottomSheet.
// Every failed request toasts the server's message; only the sales-tax sheet shows it as the
// list's error, the others end the list.

#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/tax/sale_tax_selection.h"
#include "erp_module/src/ui/selector/goods_etims_option_data.h"
#include "erp_module/src/ui/selector/pavu_abs_selector_bottom_sheet.h"

#include <set>
#include <string>

namespace erp_module {

// The kind of eTIMS list; the order is the numeric index.
enum class GoodsEtimsSelectorType { packagingUnit, quantityUnit, originCountry, itemClassificationCode };

inline constexpr int kGoodsOptionSheetPageSize = 20;

// One page of 20 out of a whole local list, after the search on name and description (any letter
// case; never the code).
PageEntity<GoodsEtimsOptionData> goodsEtimsLocalPage(const std::vector<GoodsEtimsOptionData>& options,
                                                     const QString& searchText, int64_t page);
// The tax types of a page as single-rate selections; ids that are not positive integers are left out.
std::vector<SaleTaxSelection> saleTaxSelectionsOf(const std::vector<TaxTypeEntity>& taxTypes);

class GoodsEtimsSelectorBottomSheet : public PavuAbsSelectorBottomSheet<GoodsEtimsOptionData> {
public:
    GoodsEtimsSelectorBottomSheet(Params params, GoodsEtimsSelectorType selectorType);
    QString title() const override;
    QCoro::Task<std::optional<PageEntity<GoodsEtimsOptionData>>> loadPage(int64_t page) override;
    QString itemText(const GoodsEtimsOptionData& option) const override;
    QWidget* buildItem(const GoodsEtimsOptionData& option, bool marked) override;
    GoodsEtimsSelectorType selectorType() const { return selectorType_; }

private:
    QCoro::Task<std::optional<std::vector<GoodsEtimsOptionData>>> wholeList() const;
    GoodsEtimsSelectorType selectorType_;
};

class GoodsSaleTaxSelectionBottomSheet : public PavuAbsSelectorBottomSheet<SaleTaxSelection> {
public:
    using PavuAbsSelectorBottomSheet::PavuAbsSelectorBottomSheet;
    QString title() const override;
    bool showError() const override { return true; }
    QCoro::Task<std::optional<PageEntity<SaleTaxSelection>>> loadPage(int64_t page) override;
    QString itemText(const SaleTaxSelection& selection) const override;
    QWidget* buildItem(const SaleTaxSelection& selection, bool marked) override;
};

class GoodsTaxTypeSelectorBottomSheet : public PavuAbsSelectorBottomSheet<TaxTypeEntity> {
public:
    using PavuAbsSelectorBottomSheet::PavuAbsSelectorBottomSheet;
    QString title() const override;
    QCoro::Task<std::optional<PageEntity<TaxTypeEntity>>> loadPage(int64_t page) override;
    QString itemText(const TaxTypeEntity& taxType) const override;
};

// Units whose id is excluded are not offered. Whether another page follows is decided by what the
// server sent, so a page that lost some units to the exclusion does not end the list.
class GoodsUnitSelectorBottomSheet : public PavuAbsSelectorBottomSheet<GoodsUnitData> {
public:
    GoodsUnitSelectorBottomSheet(Params params, std::set<int64_t> excludedUnitIds);
    QString title() const override;
    QCoro::Task<std::optional<PageEntity<GoodsUnitData>>> loadPage(int64_t page) override;
    QString itemText(const GoodsUnitData& unit) const override;

protected:
    bool offered(const GoodsUnitData& unit) const override;

private:
    std::set<int64_t> excludedUnitIds_;
};

}  // namespace erp_module
