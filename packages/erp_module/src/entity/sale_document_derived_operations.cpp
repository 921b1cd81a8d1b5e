// The values the ERP document screens derive from sales-document records: pure functions of the
// record, none changes it.

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/entity/order_goods_info_entity.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/entity/sale_document_saved_tax_fact.h"
#include "erp_module/src/entity/sale_goods_info_entity.h"
#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/entity/sale_shipping_address_entity.h"
#include "erp_module/src/entity/visit_log_record_entity.h"

#include <algorithm>

namespace erp_module {

namespace {

// The first unit of the goods whose id is the line's unit id.
const GoodsUnitData* derivedLineUnit(const std::optional<SaleGoodsInfoGoodsData>& goods, int64_t unitId) {
    // A null result stands for both missing goods and an id with no match, and the callers turn
    // either into their own default.
    if (!goods) return nullptr;
    const auto& units = goods->multiUnitData;
    const auto found = std::find_if(units.begin(), units.end(), [unitId](const GoodsUnitData& unit) {
        return unit.goodUnitId == unitId;
    });
    // The pointer leads into the goods' own unit list, so it holds only while the line lives and
    // that list is unchanged. The callers copy the name or number out before they return.
    return found == units.end() ? nullptr : &*found;
}

// A template because sales lines and order lines are separate types that share these field names.
// The fact takes its amounts as texts: total is passed on as it stands, while the tax amount and
// rate go through numberText. The initializers must keep the order in which
// SaleDocumentSavedTaxFact declares its members.
template <class Line>
SaleDocumentSavedTaxFact derivedSavedTaxFact(const Line& line) {
    return SaleDocumentSavedTaxFact{.snapshot = line.taxSnapshot,
                                    .legacyTaxType = line.goodTaxTypeData,
                                    .legacyTaxAmount = data_module::numberText(line.goodTaxAmount),
                                    .legacyTaxableAmount = line.total,
                                    .legacyTaxRate = data_module::numberText(line.goodTaxRate)};
}

// An empty value means "keep", so a change handed through here can set or overwrite a field but
// cannot clear it.
template <class T>
void derivedReplace(std::optional<T>& field, const std::optional<T>& value) {
    if (value) field = value;
}

}  // namespace

std::string SaleShippingAddressEntity::fullAddress() const {
    std::string line;
    // The order runs from the narrowest part to the widest; regionName is not part of the text.
    for (const std::string* part : {&detailAddress, &cityName, &provinceName, &countryName}) {
        if (part->empty()) continue;
        // The separator waits until something has been written, so an empty part leaves no stray
        // comma: with only city "Nairobi" and country "Kenya" filled the result is "Nairobi,
        // Kenya".
        if (!line.empty()) line += ", ";
        line += *part;
    }
    return line;
}

std::optional<std::string> SaleGoodsInfoEntity::unitName() const {
    const GoodsUnitData* unit = derivedLineUnit(goodsData, multiUnitInfoId);
    return unit ? std::optional<std::string>(unit->name) : std::nullopt;
}

int64_t SaleGoodsInfoEntity::unitMultiple() const {
    const GoodsUnitData* unit = derivedLineUnit(goodsData, multiUnitInfoId);
    // The fallback of 1 counts an unmatched unit as the base unit: a quantity of 3 stands for 36
    // base units when nums is 12, and for 3 when no unit matches.
    return unit ? unit->nums : 1;
}

SaleDocumentSavedTaxFact SaleGoodsInfoEntity::savedTaxFact() const {
    return derivedSavedTaxFact(*this);
}

std::optional<std::string> OrderGoodsInfoEntity::unitName() const {
    const GoodsUnitData* unit = derivedLineUnit(goodsData, multiUnitInfoId);
    return unit ? std::optional<std::string>(unit->name) : std::nullopt;
}

int64_t OrderGoodsInfoEntity::unitNums() const {
    const GoodsUnitData* unit = derivedLineUnit(goodsData, multiUnitInfoId);
    return unit ? unit->nums : 1;
}

SaleDocumentSavedTaxFact OrderGoodsInfoEntity::savedTaxFact() const {
    return derivedSavedTaxFact(*this);
}

OrderGoodsInfoEntity OrderGoodsInfoEntity::copyWith(const OrderGoodsInfoChanges& changes) const {
    OrderGoodsInfoEntity copy = *this;
    derivedReplace(copy.outWarehouseNums, changes.outWarehouseNums);
    // The serials are tested here, not through derivedReplace, because that helper takes only
    // optional fields. A given list replaces the old one whole, even when it is empty.
    if (changes.serial) copy.serial = *changes.serial;
    derivedReplace(copy.batch, changes.batch);
    derivedReplace(copy.receiptNums, changes.receiptNums);
    derivedReplace(copy.productionDate, changes.productionDate);
    derivedReplace(copy.dueDate, changes.dueDate);
    copy.taxSnapshot.reset();  // the snapshot belongs to the saved line alone
    return copy;
}

SaleRecordEntity SaleRecordEntity::copyWith(std::optional<std::string> newNumber) const {
    SaleRecordEntity copy = *this;
    // A given empty text still replaces the number; only an absent one keeps it.
    if (newNumber) copy.number = std::move(newNumber);
    return copy;
}

SaleDetailInfoEntity SaleDetailInfoEntity::copyWith(std::optional<SaleRecordEntity> newForm) const {
    SaleDetailInfoEntity copy = *this;
    if (newForm) copy.form = std::move(newForm);
    return copy;
}

double DeliveryInfoEntity::subTotal() const {
    if (!form) return 0;
    // At code 1 the tax is added on top: a total of 100 with a taxAmount of 16 gives 116. At
    // kGoodPriceInTax (2) the total is returned as it stands.
    return form->goodPriceInTax == 1 ? form->total + form->taxAmount : form->total;
}

std::string VisitLogRecordEntity::feedbackText() const {
    // Feedback of a type other than 4 shows the same "--" as a record with no feedback at all.
    if (!feedbackDetail || feedbackDetail->type != 4) return "--";
    std::string text = feedbackDetail->summarySelectTypeStr;
    // A summary "Good" with the content "call back" reads "Good,call back"; without content the
    // summary stands alone.
    if (!feedbackDetail->content.empty()) text += "," + feedbackDetail->content;
    return text.empty() ? "--" : text;
}

}  // namespace erp_module
