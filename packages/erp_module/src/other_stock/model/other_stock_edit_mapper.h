#pragma once

// The other stock editor's arithmetic and its mapping between the server document and the editor's
// lines and expense rows. Plain functions over values: no widget, no request. Money is exact
// decimal text; rounding is half away from zero, texts carry no trailing zeros.

#include "core_base/src/value_object/quantity_element.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "erp_module/src/entity/cost_vo.h"
#include "erp_module/src/entity/other_stock_last_cost_entity.h"
#include "erp_module/src/entity/other_stock_order_detail_entity.h"
#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// What the editor saves.
struct OtherStockEditDocument {
    OtherStockDocumentType type = OtherStockInDocumentType{};
    OtherStockBusinessType businessType = OtherStockBusinessType::stockIn;
    std::vector<CostVO> costs;
    QDateTime dateTime;
    std::vector<core_module::PavuImageEntity> files;
    std::optional<int64_t> id;
    std::vector<SkuItem> items;
    std::string note;
    std::string number;
    std::optional<int64_t> partyId;
};

namespace OtherStockEditMapper {

inline constexpr int kMoneyPlaces = 9;

// Unit cost (absent: 0) times quantity, at 9 places. An unreadable figure counts 0.
std::string lineAmount(const SkuItem& item);
// The sum of the line amounts, each rounded first, at 9 places; "0" for no lines.
std::string itemTotal(const std::vector<SkuItem>& items);
// The sum of the rows' local amounts at 9 places; a row without one adds nothing, whatever its amount.
std::string costTotal(const std::vector<CostVO>& costs);
// The sum of the lines' expense shares at the currency's digits (`decimalDigits`, default the
// configured ones).
std::string expenseTotal(const std::vector<SkuItem>& items, std::optional<int> decimalDigits = std::nullopt);
// The sum of the lines' quantities.
core_module::QuantityElement documentQuantity(const std::vector<SkuItem>& items);
// The lines with the expense total spread in proportion to their amounts; the last line takes the
// remainder (the whole total when the item total is 0). Shares are cut after 18 places.
std::vector<SkuItem> allocateExpenses(const std::vector<SkuItem>& items, const std::vector<CostVO>& costs);

int64_t typeCode(OtherStockBusinessType type);
// "2024-03-05 00:00:00": the day only.
std::string timeText(const QDateTime& dateTime);
// "05-03-2024".
std::string dateText(const QDateTime& dateTime);
// One stored file per picked image, named by the last segment of its path.
List<FileEntity> files(const std::vector<core_module::PavuImageEntity>& images);
// The loaded document's date: "time", else "timeStr"; `now` when neither reads.
QDateTime parseTime(const OtherStockOrderDetailForm& form, const QDateTime& now);

OtherStockOrderDetailItem toDetailItem(const SkuItem& item, const OtherStockDocumentType& type);
// The same with the line amount already worked out.
OtherStockOrderDetailItem toDetailItemWithTotal(const SkuItem& item, const OtherStockDocumentType& type,
                                                std::string total);
// One expense row as saved; a row without local money sends the amount times the rate at 9 places.
TransferStockOrderDetailCost cost(const CostVO& row);
OtherStockOrderDetailEntity toDetailEntity(const OtherStockEditDocument& document);
SkuItem fromDetailItem(const OtherStockOrderDetailItem& item);
CostVO fromDetailCost(const TransferStockOrderDetailCost& cost);

// A line without a unit cost: none, or only blanks.
bool isMissingUnitCost(const SkuItem& item);
// The last-cost query items of the lines that miss a unit cost, in order.
std::vector<OtherStockLastCostItemVo> missingUnitCostQuery(const std::vector<SkuItem>& items);
// The lines with the answer's costs filled into those that miss one (by warehouse, SKU and unit;
// a later entry of the same key wins; a blank cost fills "0").
std::vector<SkuItem> withLastCosts(const std::vector<SkuItem>& items,
                                   const std::vector<OtherStockLastCostEntity>& answer);

}  // namespace OtherStockEditMapper

}  // namespace erp_module
