#include "data_module/src/domain/value_object/tax_component.h"

#include "data_module/src/domain/value_object/lenient_json.h"

#include <nlohmann/json.hpp>

namespace data_module {

namespace {

using lenient::member;

void readTaxComponent(TaxComponent& c, const nlohmann::ordered_json& object) {
    c.taxItemId = lenient::integer(member(object, "taxItemId")).value_or(0);
    c.taxName = lenient::requiredText(member(object, "taxName"));
    const auto& rate = member(object, "rate");
    c.rate = lenient::decimal(rate.is_null() ? member(object, "taxRate") : rate);
    c.sortNo = lenient::integer(member(object, "sortNo")).value_or(0);
    c.externalTaxCode = lenient::optionalText(member(object, "externalTaxCode"));
}

void readTaxComponentAmounts(TaxComponentAmount& c, const nlohmann::ordered_json& object) {
    readTaxComponent(c, object);
    c.taxableAmount = lenient::decimal(member(object, "taxableAmount"));
    c.taxAmount = lenient::decimal(member(object, "taxAmount"));
}

nlohmann::ordered_json taxComponentJson(const TaxComponent& c, const char* rateKey) {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["taxItemId"] = c.taxItemId;
    map["taxName"] = c.taxName;
    map[rateKey] = c.rate;
    map["sortNo"] = c.sortNo;
    map["externalTaxCode"] = c.externalTaxCode ? nlohmann::ordered_json(*c.externalTaxCode) : nullptr;
    return map;
}

nlohmann::ordered_json taxComponentAmountJson(const TaxComponentAmount& c, const char* rateKey) {
    auto map = taxComponentJson(c, rateKey);
    map["taxableAmount"] = c.taxableAmount;
    map["taxAmount"] = c.taxAmount;
    return map;
}

}  // namespace

TaxComponent TaxComponent::fromJson(const nlohmann::ordered_json& object) {
    TaxComponent c;
    readTaxComponent(c, object);
    return c;
}

nlohmann::ordered_json TaxComponent::toJson() const {
    return taxComponentJson(*this, "rate");
}

TaxComponentAmount TaxComponentAmount::fromJson(const nlohmann::ordered_json& object) {
    TaxComponentAmount c;
    readTaxComponentAmounts(c, object);
    return c;
}

nlohmann::ordered_json TaxComponentAmount::toJson() const {
    return taxComponentAmountJson(*this, "rate");
}

TaxSnapshotItem TaxSnapshotItem::fromJson(const nlohmann::ordered_json& object) {
    TaxSnapshotItem c;
    readTaxComponentAmounts(c, object);
    return c;
}

nlohmann::ordered_json TaxSnapshotItem::toJson() const {
    return taxComponentAmountJson(*this, "taxRate");
}

}  // namespace data_module
