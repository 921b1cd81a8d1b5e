/*
 * Turns goods wizard events into readable text. Each toString body hands one shared helper its
 * struct's own kName and a list of payload pieces, which goodsTextField builds from a label and a
 * member; the helper adds the common prefix and the parentheses. The labels are string literals
 * typed by hand, so renaming a member in the header leaves the text as it was until the label here
 * is changed too. The bodies only read their own event and share no state, so they can be called
 * in any order.
 */
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_event.h"

#include "erp_module/src/goods_wizard/model/goods_create_edit_text.h"

namespace erp_module::goods_create_edit {

namespace {

// Joins the pieces with a comma and a space, in the order given, and adds no quoting of its own.
// An empty list joins to an empty text but the parentheses stay, as in
// "GoodsCreateEditEvent.initial()". The name is read as Latin-1, which fits the plain ASCII kName
// constants.
QString goodsCreateEditEventText(const char* name, const QStringList& payload) {
    return QStringLiteral("GoodsCreateEditEvent.") + QString::fromLatin1(name) + QLatin1Char('(') +
           payload.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace

// The empty braces become an empty QStringList, so nothing stands between the parentheses.
QString Initial::toString() const {
    return goodsCreateEditEventText(kName, {});
}
// The unqualified kName resolves to this struct's own constant, because each event declares one
// under the same name.
QString ChangeStep::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("step", step)});
}
// Prints the same enum type as ChangeStep; the name and the label "tab" tell the two texts apart.
QString ChangeTab::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("tab", tab)});
}
QString ChangeProductName::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("value", value)});
}
QString ChangeProductNumber::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("value", value)});
}
QString ChangeCategory::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("value", value)});
}
QString ChangeBrand::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("value", value)});
}
QString ChangeUnit::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("value", value)});
}
QString ChangeDescription::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("value", value)});
}
// Passes the whole field entity, not just its key, and then the entered text.
QString ChangeCustomField::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("field", field), goodsTextField("value", value)});
}
// The index comes first, so the text shows which row is meant before what it changes to.
QString ChangeUnitConversionUnit::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("index", index), goodsTextField("value", value)});
}
QString ChangeUnitConversionQuantity::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("index", index), goodsTextField("value", value)});
}
QString ClearUnitConversion::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("index", index)});
}
QString ChangeEtimsProductType::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("value", value)});
}
QString ChangeEtimsPackagingUnit::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("value", value)});
}
QString ChangeEtimsQuantityUnit::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("value", value)});
}
QString ChangeEtimsOriginCountry::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("value", value)});
}
QString ChangeEtimsItemClassificationCode::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("value", value)});
}
// The whole vector goes into a single goodsTextField call, so the payload remains one piece
// however many dimensions it holds.
QString ReplaceSpecificationDimensions::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("values", values)});
}
QString RemoveSpecificationDimension::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("id", id)});
}
QString GenerateSpecificationSkus::toString() const {
    return goodsCreateEditEventText(kName, {});
}
// As in the other row events, the row key precedes the value.
QString ChangeSpecificationSkuCode::toString() const {
    return goodsCreateEditEventText(kName,
                                    {goodsTextField("rowKey", rowKey), goodsTextField("value", value)});
}
QString DeleteSpecificationSku::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("rowKey", rowKey)});
}
QString ChangePriceRowPurchasePrice::toString() const {
    return goodsCreateEditEventText(kName,
                                    {goodsTextField("rowKey", rowKey), goodsTextField("value", value)});
}
QString ChangePriceRowWholesalePrice::toString() const {
    return goodsCreateEditEventText(kName,
                                    {goodsTextField("rowKey", rowKey), goodsTextField("value", value)});
}
QString ChangePriceRowRetailPrice::toString() const {
    return goodsCreateEditEventText(kName,
                                    {goodsTextField("rowKey", rowKey), goodsTextField("value", value)});
}
// The only event here with three payload pieces: row key, level id and price, in the order of the
// members.
QString ChangePriceRowLevelPrice::toString() const {
    return goodsCreateEditEventText(
        kName, {goodsTextField("rowKey", rowKey), goodsTextField("priceLevelId", priceLevelId),
                goodsTextField("value", value)});
}
QString ChangeSetPriceBySpecification::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("enabled", enabled)});
}
QString ChangeSetPriceByLevel::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("enabled", enabled)});
}
// The value here is a SaleTaxSelection, while the purchase tax event holds a TaxTypeEntity;
// goodsTextField has to accept both.
QString ChangeSaleTaxRate::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("value", value)});
}
QString ChangePurchaseTaxRate::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("value", value)});
}
QString ChangeBatchManagement::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("enabled", enabled)});
}
QString ChangeShelfLifeManagement::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("enabled", enabled)});
}
// The days are held as text, so they print as they were entered, not as a parsed number.
QString ChangeShelfLifeDays::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("value", value)});
}
QString ChangeEarlyWarningDays::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("value", value)});
}
QString ChangeInventoryBarcode::toString() const {
    return goodsCreateEditEventText(kName,
                                    {goodsTextField("rowKey", rowKey), goodsTextField("value", value)});
}
QString ChangeMultiUnits::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("enabled", enabled)});
}
QString ChangeMultiSpecification::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("enabled", enabled)});
}
QString ChangeSerialNumberManagement::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("enabled", enabled)});
}
QString ChangeMarkAsGift::toString() const {
    return goodsCreateEditEventText(kName, {goodsTextField("enabled", enabled)});
}

}  // namespace erp_module::goods_create_edit
