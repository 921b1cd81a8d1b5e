/*
 * Reads and writes tax components in three forms: alone, with amounts, and as a snapshot item. One
 * pair of readers fills them and one pair of writer templates puts them out, the base fields first
 * and the amounts after, so the key order is the same in each form. The writers take the rate's
 * key and an output that builds either a JSON tree or direct text, which keeps the two results in
 * step.
 */
#include "data_module/src/domain/value_object/tax_component.h"

#include "data_module/src/domain/value_object/lenient_json.h"
#include "data_module/src/vo/vo_write_rules.h"

#include <nlohmann/json.hpp>

namespace data_module {

namespace {

using lenient::member;

void readTaxComponent(TaxComponent& c, const nlohmann::ordered_json& object) {
    c.taxItemId = lenient::integer(member(object, "taxItemId")).value_or(0);
    c.taxName = lenient::requiredText(member(object, "taxName"));
    const auto& rate = member(object, "rate");
    // A null under "rate" leads to "taxRate", so this one reader takes both written forms; when
    // both hold a value, "rate" wins.
    c.rate = lenient::decimal(rate.is_null() ? member(object, "taxRate") : rate);
    c.sortNo = lenient::integer(member(object, "sortNo")).value_or(0);
    c.externalTaxCode = lenient::optionalText(member(object, "externalTaxCode"));
}

void readTaxComponentAmounts(TaxComponentAmount& c, const nlohmann::ordered_json& object) {
    readTaxComponent(c, object);
    c.taxableAmount = lenient::decimal(member(object, "taxableAmount"));
    c.taxAmount = lenient::decimal(member(object, "taxAmount"));
}

// The component's keys, then its amounts when it has them.
template <class Out>
void writeTaxComponent(const TaxComponent& c, std::string_view rateKey, Out& out) {
    out.field("taxItemId", c.taxItemId);
    out.field("taxName", c.taxName);
    out.field(rateKey, c.rate);
    out.field("sortNo", c.sortNo);
    out.field("externalTaxCode", c.externalTaxCode);
}

template <class Out>
void writeTaxComponentAmount(const TaxComponentAmount& c, std::string_view rateKey, Out& out) {
    writeTaxComponent(c, rateKey, out);
    out.field("taxableAmount", c.taxableAmount.text());
    out.field("taxAmount", c.taxAmount.text());
}

nlohmann::ordered_json taxComponentJson(const TaxComponent& c, std::string_view rateKey) {
    // 5 equals the number of fields writeTaxComponent puts out; the form with amounts passes 7 for
    // its two more.
    vo_rules::TreeOut out(5);
    writeTaxComponent(c, rateKey, out);
    return out.take();
}

nlohmann::ordered_json taxComponentAmountJson(const TaxComponentAmount& c, std::string_view rateKey) {
    vo_rules::TreeOut out(7);
    writeTaxComponentAmount(c, rateKey, out);
    return out.take();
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

void TaxComponentAmount::writeJsonText(zq_json_kit::JsonTextWriter& writer) const {
    vo_rules::TextOut out(writer);
    writeTaxComponentAmount(*this, "rate", out);
    // The text form is ended by close() after the last field, where the tree form ends with
    // take().
    out.close();
}

TaxSnapshotItem TaxSnapshotItem::fromJson(const nlohmann::ordered_json& object) {
    TaxSnapshotItem c;
    readTaxComponentAmounts(c, object);
    return c;
}

nlohmann::ordered_json TaxSnapshotItem::toJson() const {
    // Only the rate's key differs from the base type's output. These methods hide the base's and
    // are not virtual, so a snapshot item written through a TaxComponentAmount reference uses
    // "rate".
    return taxComponentAmountJson(*this, "taxRate");
}

void TaxSnapshotItem::writeJsonText(zq_json_kit::JsonTextWriter& writer) const {
    vo_rules::TextOut out(writer);
    writeTaxComponentAmount(*this, "taxRate", out);
    out.close();
}

}  // namespace data_module
