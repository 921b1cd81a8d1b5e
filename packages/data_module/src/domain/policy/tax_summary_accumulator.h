#pragma once

#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/value_object/tax_summary_fact.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace data_module {

// Builds one tax summary (receipt, cart tax panel, ERP documents) from per-line tax facts: facts of
// the same tax item merge by id, facts without an id by name and rate. Facts that claim one tax
// item but disagree about it come from different versions of the tax contract and fail with
// taxContractSyncRequired.
//
// A summary being edited holds its lines by place: `put` sets a line's facts (its old ones taken
// out), `take` removes them, and the entries are those of the same facts added afresh in the
// places' order, to the last decimal place (amounts are summed exactly; only the tax items a line
// touches are worked on again).
class TaxSummaryAccumulator {
public:
    // A fact after every one already held. After a failure the accumulator is to be dropped.
    PricingResult<PricingDone> add(const TaxSummaryFact& fact);
    // The line at `place` has these facts. Fails with taxContractSyncRequired for a rate that is no
    // decimal (nothing changed then) or while any two lines held disagree about one tax item (the
    // line is held: taking or putting one of them again mends the summary).
    PricingResult<PricingDone> put(std::size_t place, const std::vector<TaxSummaryFact>& facts);
    // The line at `place` is no longer in the summary; false when none was held there.
    bool take(std::size_t place);
    bool disagrees() const { return disagreeingGroups_ > 0; }

    // The id entries by sortNo (present first), then taxItemId; then the name entries in the
    // order their keys first came.
    std::vector<TaxSummaryEntry> entries() const;

private:
    using Slot = std::pair<std::size_t, std::size_t>;  // a line's place, the fact's index in it
    struct GroupKey {
        std::optional<int64_t> taxItemId;
        std::string nameAndRate;  // for facts without an id
    };
    // The facts of one entry: its amounts summed, its other fields folded in the facts' order.
    struct Group {
        std::map<Slot, TaxSummaryEntry> members;
        std::vector<std::pair<TaxSummaryEntry, int>> variants;  // distinct fields, amounts zero
        core_module::Decimal taxable;
        core_module::Decimal tax;
        TaxSummaryEntry folded;
        bool disagrees = false;
    };

    void insert(const Slot& slot, TaxSummaryEntry entry, GroupKey key);
    void erase(const Slot& slot, const GroupKey& key);
    void refold(Group& group, bool byId, const TaxSummaryEntry* appended);
    Group* groupOf(const GroupKey& key);
    TaxSummaryEntry entryOf(const Group& group) const;

    std::unordered_map<int64_t, Group> byId_;
    std::unordered_map<std::string, Group> byName_;
    std::unordered_map<std::size_t, std::vector<GroupKey>> places_;  // each fact's group, in order
    std::size_t nextPlace_ = 0;
    int disagreeingGroups_ = 0;
};

// The canonical text of a rate: 16, 16.0, 16.00 and 1.6E1 all give "16". Unlike
// normalizeDecimalString it reads the number strictly: a text that is no decimal fails with
// taxContractSyncRequired("Tax summary contains an invalid decimal rate.").
PricingResult<std::string> canonicalTaxRate(std::optional<std::string_view> value);

}  // namespace data_module
