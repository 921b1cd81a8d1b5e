/*
 * Reads and writes an order detail's header and its payment batches. The header and the batch
 * first take the generic read with their own keys left out, then set those fields from the same
 * map by closer rules. The header's read calls the batch's, and that calls the settlement's, so a
 * throw further down ends the whole read.
 */
#include "data_module/src/entity/order_detail_form_entity.h"

#include "data_module/src/entity/amount_field.h"
#include "data_module/src/entity/order_entity.h"
#include "data_module/src/entity/own_read_steps.h"

namespace data_module {

PAVU_DEFINE_ENTITY(OrderDetailEntity)

namespace {

using Form = OrderDetailForm;
constexpr detail::AmountField<Form> kFormAmounts[] = {
    {"taxAmount", &Form::taxAmount},
    {"amount", &Form::amount},
};

// Each key listed here needs a step in the matching fromJson: the generic read passes it over, so
// without one the field keeps its default.
constexpr std::string_view kFormOwnKeys[] = {"taxAmount", "amount", "paymentBatches"};
constexpr std::string_view kBatchOwnKeys[] = {"batchNo", "paidAt", "settlements"};

// The maps of a list, each converted by `read`; elements of other kinds are skipped. A value that
// is no list gives none.
template <class T, class Read>
List<T> mapsOf(const json::Json* value, Read read) {
    List<T> out;
    if (!value || !value->is_array()) return out;
    for (const auto& element : *value) {
        // Only the element's kind is forgiven: [{...}, 5] gives one entry, but whatever `read`
        // throws for a map passes through.
        if (element.is_object()) out.push_back(read(element));
    }
    return out;
}

}  // namespace

OrderDetailFormRelationDTO OrderDetailFormRelationDTO::fromJson(const json::Json& map) {
    return json::codec::readEntity<OrderDetailFormRelationDTO>(map);
}

json::Json OrderDetailFormRelationDTO::toJson() const {
    return writeOrderRelation(id, number, subNumber, gmtCreate);
}

RetailPaymentBatchEntity RetailPaymentBatchEntity::fromJson(const json::Json& map) {
    using detail::presentValue;
    auto batch = detail::readEntityExcept<RetailPaymentBatchEntity>(map, kBatchOwnKeys);

    if (const json::Json* value = presentValue(map, "batchNo")) {
        // 2.9 gives 2, while the text "2" or a number beyond 64 bits ends in the throw. A missing
        // or null key keeps batchNo at 0.
        const auto number = value->is_number() ? detail::truncatedNumber(*value) : std::nullopt;
        if (!number) {
            throw json::JsonTypeError("type '" + json::kindName(*value) +
                                      "' is not a subtype of type 'num?' (batchNo)");
        }
        batch.batchNo = *number;
    }
    if (const json::Json* value = presentValue(map, "paidAt")) {
        if (!value->is_string()) {
            throw json::JsonTypeError("type '" + json::kindName(*value) +
                                      "' is not a subtype of type 'String?' (paidAt)");
        }
        batch.paidAt = value->get<std::string>();
    }
    // Unlike the two fields above, a value of the wrong kind does not throw here but leaves the
    // list empty.
    batch.settlements = mapsOf<OrderDetailSettlementList>(
        presentValue(map, "settlements"),
        [](const json::Json& m) { return OrderDetailSettlementList::fromJson(m); });
    return batch;
}

json::Json RetailPaymentBatchEntity::toJson() const {
    return json::codec::writeEntity(*this);
}

OrderDetailForm OrderDetailForm::fromJson(const json::Json& map) {
    auto form = detail::readEntityExcept<Form>(map, kFormOwnKeys);
    detail::readAmounts<Form>(form, map, kFormAmounts);
    form.paymentBatches = mapsOf<RetailPaymentBatchEntity>(
        detail::presentValue(map, "paymentBatches"),
        [](const json::Json& m) { return RetailPaymentBatchEntity::fromJson(m); });
    return form;
}

json::Json OrderDetailForm::toJson() const {
    return json::codec::writeEntity(*this);
}

void OrderDetailForm::afterWrite(json::Json& map) const {
    // The same table serves reading and writing, so an amount added to it is covered both ways.
    detail::writeAmounts<Form>(*this, map, kFormAmounts);
}

}  // namespace data_module
