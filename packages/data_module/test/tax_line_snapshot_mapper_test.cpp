// The tax fields written onto order lines from the cart line's cached selection and the computed
// line, and the order line skeleton of a cart line.

#include "data_module/src/domain/policy/tax_line_snapshot_mapper.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/policy/order_line_builder.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/domain/value_object/sku_vo_item.h"
#include "data_module/src/entity/promotion_entity.h"
#include "data_module/src/vo/pos_info_vo.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace data_module {
namespace {

// Pins down how the cached tax selection of a cart line or promotion child, joined with the
// amounts of the computed line, ends up on the order. Small builders make selection, amounts and
// cart data that agree, and the refusal tests then break one part of that agreement. The mapper
// writes into a target supplied by the caller and returns right on success or left with a failure,
// so the tests look at both the result and the target. A refused call has to leave the target as
// it was. The last test covers the line skeleton, which carries no tax fields.
constexpr const char* kTaxKeys[] = {"taxContractVersion", "taxSelectionType", "taxSelectionName",
                                    "taxSelectionId",     "taxAggregateRate", "taxComponents"};
// Expected when the cart line's own contract data fails, through a version other than 1 or a
// missing cached selection. kMismatch means that data was accepted but the amounts do not pair up
// with its components.
constexpr const char* kIncomplete =
    "Offline tax selection is incomplete. Sync goods.meta before submitting this line.";
constexpr const char* kMismatch =
    "V1 tax submission requires a calculated amount for every frozen component.";
constexpr const char* kChildIncomplete = "Promotion child requires its complete cached V1 tax selection.";

// The two rates of 9 add up to the aggregate 18. The second component alone has an external code,
// so dropping it from the amounts gives a mismatch that nothing else explains.
TaxSelection mapperGstGroup() {
    return TaxSelection(
        {.contractVersion = 1,
         .selectionType = TaxSelectionType::taxGroup,
         .selectionId = 20,
         .selectionName = "GST 18",
         .aggregateRate = "18",
         .components = {
             TaxComponent{.taxItemId = 11, .taxName = "CGST", .rate = "9", .sortNo = 1},
             TaxComponent{
                 .taxItemId = 12, .taxName = "SGST", .rate = "9", .sortNo = 2, .externalTaxCode = "S9"}}});
}

TaxSelection mapperSingleRate() {
    return TaxSelection(
        {.contractVersion = 1,
         .selectionType = TaxSelectionType::singleRate,
         .selectionId = 5,
         .selectionName = "VAT",
         .aggregateRate = "16",
         .components = {TaxComponent{.taxItemId = 5, .taxName = "VAT", .rate = "16", .sortNo = 1}}});
}

TaxComponentAmount amountOf(const TaxComponent& component, const char* taxable, const char* tax) {
    TaxComponentAmount amount;
    // Assigning through the base reference fills the whole TaxComponent part at once. Id, name,
    // rate, sort number and external code therefore equal the selection's, and a later mismatch
    // can come only from what a test changes on purpose.
    static_cast<TaxComponent&>(amount) = component;
    amount.taxableAmount = taxable;
    amount.taxAmount = tax;
    return amount;
}

std::vector<TaxComponentAmount> gstAmounts() {
    // The selection is kept in a named local because a reference obtained from components() of a
    // temporary could outlive the object it points into.
    const TaxSelection group = mapperGstGroup();
    const auto& components = group.components();
    return {amountOf(components[0], "100", "9"), amountOf(components[1], "100", "9")};
}

// States the selection twice, as wire fields and as the cached object, from one source so that
// both agree. The type is dereferenced unchecked, so a selection passed in must have one, as both
// fixtures do.
SkuItem contractLine(const TaxSelection& selection) {
    SkuItem line;
    line.skuId = 3;
    line.taxContractVersion = 1;
    line.saleTaxSelectionType = std::string(wireValue(*selection.selectionType()));
    line.saleTaxGroupId = selection.selectionId();
    line.taxSelection = selection;
    return line;
}

PromotionBundledItem contractChild(const TaxSelection& selection) {
    PromotionBundledItem item;
    item.skuId = 4;
    item.taxContractVersion = 1;
    item.taxSelectionType = std::string(wireValue(*selection.selectionType()));
    item.taxSelectionId = selection.selectionId();
    // Repeats the rate held in the cached selection. The two must agree: the stale case further
    // down sets this copy to 16 while the selection keeps 18, and is refused.
    item.taxAggregateRate = selection.aggregateRate();
    item.taxSelection = selection;
    return item;
}

void expectNoTaxKeys(const nlohmann::ordered_json& json) {
    // EXPECT instead of ASSERT lets the loop go on, so one run reports every leaked key. Testing
    // with contains() also catches a key written with a null value.
    for (const char* key : kTaxKeys) EXPECT_FALSE(json.contains(key)) << key;
}

TEST(TaxLineSnapshotMapperTest, LineWithoutTaxFieldsGetsNone) {
    PosInfoVo orderLine;
    SkuVoItem computed;
    // Valid amounts are supplied on purpose. They must not be enough to tax the order line when
    // the cart line itself has no tax fields.
    computed.taxComponents = gstAmounts();
    ASSERT_TRUE(TaxLineSnapshotMapper::applyToSkuLine(computed, SkuItem{}, orderLine).isRight());
    EXPECT_EQ(orderLine, PosInfoVo{});
    expectNoTaxKeys(orderLine.toJson());
}

TEST(TaxLineSnapshotMapperTest, GroupComponentsInOrderAreFrozen) {
    PosInfoVo orderLine;
    SkuVoItem computed;
    computed.taxComponents = gstAmounts();
    ASSERT_TRUE(
        TaxLineSnapshotMapper::applyToSkuLine(computed, contractLine(mapperGstGroup()), orderLine).isRight());
    const auto json = orderLine.toJson();
    EXPECT_EQ(json["taxContractVersion"], 1);
    EXPECT_EQ(json["taxSelectionType"], "TAX_GROUP");
    EXPECT_EQ(json["taxSelectionId"], 20);
    EXPECT_EQ(json["taxSelectionName"], "GST 18");
    EXPECT_EQ(json["taxAggregateRate"], "18");
    // Fatal on a wrong size, because index 1 is read next and the JSON library does not check
    // array bounds in operator[].
    ASSERT_EQ(json["taxComponents"].size(), 2u);
    EXPECT_EQ(json["taxComponents"][1]["taxName"], "SGST");
    EXPECT_EQ(json["taxComponents"][1]["externalTaxCode"], "S9");
    EXPECT_EQ(json["taxComponents"][1]["taxAmount"], "9");
    // An empty optional never equals a vector, so this also proves that the components were set,
    // with their order and amounts kept.
    EXPECT_EQ(orderLine.taxComponents, gstAmounts());
}

TEST(TaxLineSnapshotMapperTest, RefusalsLeaveTheOrderLineUntouched) {
    struct Case {
        const char* name;
        SkuItem line;
        std::vector<TaxComponentAmount> amounts;
        const char* message;
    };
    auto swapped = gstAmounts();
    std::swap(swapped[0], swapped[1]);
    auto wrongVersion = contractLine(mapperSingleRate());
    // This case also has no amounts, which alone would give kMismatch. Expecting kIncomplete shows
    // that the contract is checked before the amounts.
    wrongVersion.taxContractVersion = 2;
    auto noSelection = contractLine(mapperGstGroup());
    // The reverse of the version case: amounts are complete and correct, yet they cannot stand in
    // for the cached selection they have to be matched against.
    noSelection.taxSelection.reset();
    auto otherCode = gstAmounts();
    otherCode[1].externalTaxCode.reset();
    const std::vector<Case> cases = {
        {"components in the other order", contractLine(mapperGstGroup()), swapped, kMismatch},
        {"a component missing", contractLine(mapperGstGroup()), {gstAmounts()[0]}, kMismatch},
        {"an external code absent on one side", contractLine(mapperGstGroup()), otherCode, kMismatch},
        {"no amounts at all", contractLine(mapperGstGroup()), {}, kMismatch},
        {"contract version not 1", wrongVersion, {}, kIncomplete},
        {"no cached selection", noSelection, gstAmounts(), kIncomplete},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The goods id is a marker. Comparing with the same marked line afterwards reveals both a
        // partly written refusal and a target that was reset to its defaults.
        PosInfoVo orderLine{.goodsId = 9};
        SkuVoItem computed;
        computed.taxComponents = c.amounts;
        const auto result = TaxLineSnapshotMapper::applyToSkuLine(computed, c.line, orderLine);
        ASSERT_TRUE(result.isLeft());
        EXPECT_EQ(result.left().kind(), PricingFailure::Kind::taxContractSyncRequired);
        EXPECT_EQ(result.left().message(), c.message);
        EXPECT_EQ(orderLine, PosInfoVo{.goodsId = 9});
    }
}

TEST(TaxLineSnapshotMapperTest, AmountsComeFromTheSnapshotWhenTheLineHasNone) {
    TaxSnapshot snapshot;
    for (const auto& amount : gstAmounts()) {
        TaxSnapshotItem item;
        // Copies the component and its amounts into the item's base part. Nothing but the items is
        // filled in on this snapshot, so the fallback works without its selection or totals.
        static_cast<TaxComponentAmount&>(item) = amount;
        snapshot.items.push_back(item);
    }
    SkuVoItem computed;
    computed.taxSnapshot = snapshot;
    PosInfoVo orderLine;
    ASSERT_TRUE(
        TaxLineSnapshotMapper::applyToSkuLine(computed, contractLine(mapperGstGroup()), orderLine).isRight());
    EXPECT_EQ(orderLine.taxComponents, gstAmounts());  // the rate survives its "taxRate" key
}

TEST(TaxLineSnapshotMapperTest, PromotionChildPreCheckAndBuildAgree) {
    const PromotionBundledItem source = contractChild(mapperGstGroup());
    SkuVoItem computed;
    computed.taxComponents = gstAmounts();

    PromotionBundledItem fresh;  // the checkout's pre-check
    ASSERT_TRUE(TaxLineSnapshotMapper::applyToPromotionChild(computed, source, fresh).isRight());
    // Source and target are one object here. The mapper has to take what it needs from the source
    // before overwriting it, or it would read its own output.
    PromotionBundledItem built = source;  // the order build writes onto the child itself
    ASSERT_TRUE(TaxLineSnapshotMapper::applyToPromotionChild(computed, built, built).isRight());
    EXPECT_EQ(fresh.taxComponents, gstAmounts());
    EXPECT_EQ(built.taxComponents, gstAmounts());
    EXPECT_EQ(fresh.taxSelectionType, "TAX_GROUP");
    EXPECT_EQ(built.taxSelectionName, "GST 18");
    const auto json = fresh.toJson();
    EXPECT_EQ(json["taxAggregateRate"], "18");
    EXPECT_EQ(json["taxComponents"].size(), 2u);

    // stale data: both reach the same refusal, and neither target changes
    PromotionBundledItem stale = source;
    stale.taxAggregateRate = "16";
    PromotionBundledItem freshTarget;
    const auto precheck = TaxLineSnapshotMapper::applyToPromotionChild(computed, stale, freshTarget);
    // A second copy is written to, so that stale stays available as the unchanged value for the
    // comparison at the end.
    PromotionBundledItem staleBuilt = stale;
    const auto build = TaxLineSnapshotMapper::applyToPromotionChild(computed, staleBuilt, staleBuilt);
    ASSERT_TRUE(precheck.isLeft());
    ASSERT_TRUE(build.isLeft());
    // Compares whole failures, not just their sides, so a line refused at checkout is refused for
    // the same reason when the order is built.
    EXPECT_EQ(precheck.left(), build.left());
    EXPECT_EQ(precheck.left().message(), kChildIncomplete);
    EXPECT_EQ(freshTarget, PromotionBundledItem{});
    EXPECT_EQ(staleBuilt, stale);
}

TEST(TaxLineSnapshotMapperTest, PromotionChildWithoutTaxDataGetsNone) {
    PromotionBundledItem source;
    source.skuId = 4;
    SkuVoItem computed;
    computed.taxComponents = gstAmounts();
    PromotionBundledItem target;
    ASSERT_TRUE(TaxLineSnapshotMapper::applyToPromotionChild(computed, source, target).isRight());
    // The source has a sku id, yet the target still equals a default child: the mapper does not
    // copy fields unrelated to tax.
    EXPECT_EQ(target, PromotionBundledItem{});

    PromotionBundledItem snapshotOnly;  // a snapshot alone is tax data, and incomplete
    // Even an empty snapshot counts once the optional is set. The child then has to pass the full
    // contract check instead of taking the untaxed path above.
    snapshotOnly.taxSnapshot = TaxSnapshot{};
    const auto result = TaxLineSnapshotMapper::applyToPromotionChild(computed, snapshotOnly, target);
    ASSERT_TRUE(result.isLeft());
    EXPECT_EQ(result.left().message(), kChildIncomplete);
}

TEST(OrderLineBuilderTest, SkeletonCopiesTheCartLineFieldsOnly) {
    SkuItem line;
    line.goodsId = 10;
    line.skuId = 11;
    line.unitId = 12;
    line.unitName = "box";
    line.baseUnitId = 13;
    line.unitConvertValue = 6;
    line.productionMethod = "MADE_TO_ORDER";
    line.name = "Tea";
    line.specificationAttribute = "green";
    // Price, quantity, coupon and contract version are set so that copying any of them would break
    // the comparison with expected, which leaves them out.
    line.originPrice = "99";
    line.quantity = core_module::QuantityElement::from("4");
    line.couponAmount = "2";
    line.taxContractVersion = 1;

    const PosInfoVo orderLine = posInfoVoFromSkuItem(line);
    // Several names change on the way: skuId becomes goodSpecificsInfoId, unitId becomes
    // multiUnitInfoId, unitName becomes multiUnitName and name becomes goodsName.
    PosInfoVo expected{.goodsId = 10,
                       .goodSpecificsInfoId = 11,
                       .multiUnitInfoId = 12,
                       .multiUnitName = "box",
                       .baseUnitId = 13,
                       .unitConvertValue = 6,
                       .productionMethod = "MADE_TO_ORDER",
                       .goodsName = "Tea",
                       .specificationAttribute = "green"};
    // The struct comparison is needed besides the JSON one, because the JSON cannot show whether
    // the name and specification were copied.
    EXPECT_EQ(orderLine, expected);
    const auto json = orderLine.toJson();
    EXPECT_EQ(json, expected.toJson());
    EXPECT_EQ(json, (PosInfoVo{.goodsId = 10,
                               .goodSpecificsInfoId = 11,
                               .multiUnitInfoId = 12,
                               .multiUnitName = "box",
                               .baseUnitId = 13,
                               .unitConvertValue = 6,
                               .productionMethod = "MADE_TO_ORDER"}
                         .toJson()));  // name and specification stay off the JSON
}

}  // namespace
}  // namespace data_module
