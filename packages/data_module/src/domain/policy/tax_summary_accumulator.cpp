/*
 * Cleans each incoming fact, files it in a group by tax item id or by name and rate, and keeps the
 * group's sums and merged fields current, so that reading the summary only has to collect and
 * order them. put replaces a place's facts through take and insert; insert and erase adjust sums
 * and variant counts, then leave the merging of fields to refold. places_ remembers which group
 * each fact of a line went to, so removal reaches just those groups. A conflict found while
 * merging is recorded on its group and counted, and put reports it once the line is stored.
 */
#include "data_module/src/domain/policy/tax_summary_accumulator.h"

#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/value_object/decimal_string.h"
#include "data_module/src/domain/value_object/lenient_json.h"

#include <QString>

#include <algorithm>

namespace data_module {

namespace {

constexpr long kSummaryRateMaxExponent = 4000;  // beyond it the core reads a text as 0

bool isSummaryDigit(char c) {
    return c >= '0' && c <= '9';
}

// Sign, digits with an optional point, an optional exponent; at least one digit before it.
bool isStrictDecimalText(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isSummaryDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isSummaryDigit(s[i])) ++i, ++digits;
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, "." does not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const std::size_t start = i;
        long exponent = 0;
        while (i < s.size() && isSummaryDigit(s[i])) {
            exponent = exponent * 10 + (s[i] - '0');
            // Applies to either sign, so 1e4000 passes while 1e4001 and 1e-4001 fail. Leaving
            // inside the loop also keeps a long run of digits from overflowing the exponent.
            if (exponent > kSummaryRateMaxExponent) return false;
            ++i;
        }
        if (i == start) return false;
    }
    // Anything left over makes the text invalid: "16%" stops at the percent sign.
    return i == s.size();
}

std::string canonicalTaxRateOrThrow(std::optional<std::string_view> value) {
    const std::string normalized = normalizeDecimalString(value);
    // Must come before the parse, which would otherwise read a broken rate as zero and let it pass
    // for a real 0 rate.
    if (!isStrictDecimalText(normalized))
        throw PricingFailure::taxContractSyncRequired("Tax summary contains an invalid decimal rate.");
    const std::string text = core_module::decimalText(core_module::parseDecimalOrZero(normalized));
    // Rates are compared as text and are part of the name key, so a negative zero must not count
    // as a second rate.
    return text == "-0" ? "0" : text;
}

// Trimmed, every run of white space (Unicode's too) one blank; empty is absent.
std::optional<std::string> normalizeTaxName(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    const QString simplified = QString::fromStdString(*name).simplified();
    if (simplified.isEmpty()) return std::nullopt;
    return simplified.toStdString();
}

// Used for comparing and for keys, not for display. An absent name gives an empty text, which a
// normalized name can never be.
std::string lowerTaxName(const std::optional<std::string>& name) {
    return name ? QString::fromStdString(*name).toLower().toStdString() : std::string();
}

TaxSummaryEntry summaryEntryOf(const TaxSummaryFact& fact) {
    TaxSummaryEntry e;
    // Copies the whole fact first, so fields not cleaned below pass through as given.
    static_cast<TaxSummaryFact&>(e) = fact;
    // An id below 1 counts as none, which sends the fact to a name-and-rate group.
    if (e.taxItemId && *e.taxItemId < 1) e.taxItemId.reset();
    e.taxName = normalizeTaxName(fact.taxName);
    e.rate = canonicalTaxRateOrThrow(fact.rate);
    // A blank code becomes absent, so that blank and missing codes compare equal when facts are
    // merged.
    e.externalTaxCode = lenient::trimmed(fact.externalTaxCode.value_or(std::string())).empty()
                            ? std::nullopt
                            : std::optional<std::string>(lenient::trimmed(*fact.externalTaxCode));
    e.taxableAmount = normalizeDecimalString(fact.taxableAmount);
    e.taxAmount = normalizeDecimalString(fact.taxAmount);
    return e;
}

// An entry's fields without its amounts: what its facts must agree on, and what they fold into.
TaxSummaryEntry withoutAmounts(TaxSummaryEntry entry) {
    entry.taxableAmount = "0";
    entry.taxAmount = "0";
    return entry;
}

// Two facts of the same kind give the smaller number, so 3 and 5 give 3. A group fact with 5
// against a single rate with 3 gives 5. A missing number yields to a present one, whatever the
// kinds.
std::optional<int64_t> mergedSortNo(const TaxSummaryEntry& e, const TaxSummaryEntry& n) {
    if (!e.sortNo || !n.sortNo) return e.sortNo ? e.sortNo : n.sortNo;
    // a group's own order wins over that of a single rate sharing the item
    if (e.fromTaxGroup == n.fromTaxGroup) return std::min(*e.sortNo, *n.sortNo);
    return e.fromTaxGroup ? e.sortNo : n.sortNo;
}

// The fields of two facts of one tax item, the later `n` merged into `e` (amounts aside).
TaxSummaryEntry mergeSameTaxItem(const TaxSummaryEntry& e, const TaxSummaryEntry& n) {
    // Codes have to match only when both facts come from a selection; otherwise a difference is
    // accepted and settled below.
    const bool sameCode = !(e.fromSelection && n.fromSelection) || e.externalTaxCode == n.externalTaxCode;
    if (lowerTaxName(e.taxName) != lowerTaxName(n.taxName) || e.rate != n.rate || !sameCode)
        throw PricingFailure::taxContractSyncRequired("Tax summary facts disagree for the same tax item.");
    // the selection-based fact takes over the descriptive fields of a legacy one
    const bool upgrade = !e.fromSelection && n.fromSelection;
    // Starting from the earlier fact keeps its spelling when names differ only in case, unless the
    // later one upgrades it.
    TaxSummaryEntry m = e;
    if (upgrade) m.taxName = n.taxName;
    m.sortNo = mergedSortNo(e, n);
    // An upgrade takes the later code even when that is absent; without one, the later code only
    // fills a gap.
    if (upgrade || !e.externalTaxCode) m.externalTaxCode = n.externalTaxCode;
    // Both flags stay set once any merged fact had them, so after a selection-based fact no later
    // one counts as an upgrade.
    m.fromSelection = e.fromSelection || n.fromSelection;
    m.fromTaxGroup = e.fromTaxGroup || n.fromTaxGroup;
    if (upgrade) m.emptyRateFlag = n.emptyRateFlag;
    return m;
}

// Facts without an id sharing a name and rate keep those alone once there are two.
TaxSummaryEntry mergeSameNameAndRate(const TaxSummaryEntry& e, const TaxSummaryEntry&) {
    TaxSummaryEntry m;
    m.taxName = e.taxName;
    m.rate = e.rate;
    m.emptyRateFlag = e.emptyRateFlag;
    return m;
}

TaxSummaryEntry mergedInto(bool byId, const TaxSummaryEntry& e, const TaxSummaryEntry& n) {
    return byId ? mergeSameTaxItem(e, n) : mergeSameNameAndRate(e, n);
}

bool comesBeforeInDisplay(const TaxSummaryEntry& a, const TaxSummaryEntry& b) {
    if (a.sortNo.has_value() != b.sortNo.has_value()) return a.sortNo.has_value();
    if (a.sortNo && *a.sortNo != *b.sortNo) return *a.sortNo < *b.sortNo;
    return a.taxItemId.value_or(0) < b.taxItemId.value_or(0);
}

PricingFailure disagreement() {
    return PricingFailure::taxContractSyncRequired("Tax summary facts disagree for the same tax item.");
}

}  // namespace

PricingResult<PricingDone> TaxSummaryAccumulator::add(const TaxSummaryFact& fact) {
    // Each added fact becomes a line of its own, one past the highest place put so far; take does
    // not lower that number.
    return put(nextPlace_, {fact});
}

PricingResult<PricingDone> TaxSummaryAccumulator::put(std::size_t place,
                                                      const std::vector<TaxSummaryFact>& facts) {
    return catchPricingFailure([&] {
        // All facts are read into this list before the held line is touched, so a rate that throws
        // leaves the old line in place.
        std::vector<std::pair<TaxSummaryEntry, GroupKey>> read;
        read.reserve(facts.size());
        for (const auto& fact : facts) {
            TaxSummaryEntry entry = summaryEntryOf(fact);
            // The key uses the cleaned values: " VAT " at 16.0 and "vat" at 1.6E1 both give
            // "vat|16".
            GroupKey key{.taxItemId = entry.taxItemId,
                         .nameAndRate = entry.taxItemId ? std::string()
                                                        : lowerTaxName(entry.taxName) + "|" + entry.rate};
            read.emplace_back(std::move(entry), std::move(key));
        }
        // The old facts must go first. They occupy the same slots, and emplace in insert would
        // keep the old member while the sums took in the new amounts.
        take(place);
        nextPlace_ = std::max(nextPlace_, place + 1);
        auto& keys = places_[place];
        for (std::size_t index = 0; index < read.size(); ++index) {
            // Copied here because the next statement moves the key away; take needs it later to
            // find the fact's group.
            keys.push_back(read[index].second);
            insert({place, index}, std::move(read[index].first), std::move(read[index].second));
        }
        // Checked after the loop, so a conflict in the first fact cannot leave the rest of the
        // line out.
        if (disagrees()) throw disagreement();
        return PricingDone{};
    });
}

bool TaxSummaryAccumulator::take(std::size_t place) {
    const auto held = places_.find(place);
    if (held == places_.end()) return false;
    // The keys stand in the facts' order, so the index rebuilds each slot. The list itself is
    // dropped only after this loop has read it.
    for (std::size_t index = 0; index < held->second.size(); ++index)
        erase({place, index}, held->second[index]);
    places_.erase(held);
    return true;
}

TaxSummaryAccumulator::Group* TaxSummaryAccumulator::groupOf(const GroupKey& key) {
    if (key.taxItemId) {
        const auto found = byId_.find(*key.taxItemId);
        return found == byId_.end() ? nullptr : &found->second;
    }
    const auto found = byName_.find(key.nameAndRate);
    return found == byName_.end() ? nullptr : &found->second;
}

void TaxSummaryAccumulator::insert(const Slot& slot, TaxSummaryEntry entry, GroupKey key) {
    Group& group = key.taxItemId ? byId_[*key.taxItemId] : byName_[key.nameAndRate];
    group.taxable = group.taxable + core_module::parseDecimalOrZero(entry.taxableAmount);
    group.tax = group.tax + core_module::parseDecimalOrZero(entry.taxAmount);
    // With the amounts zeroed, facts that differ only in money share a variant: three such lines
    // make one variant counted 3.
    TaxSummaryEntry fields = withoutAmounts(entry);
    const auto variant = std::find_if(group.variants.begin(), group.variants.end(),
                                      [&](const auto& v) { return v.first == fields; });
    if (variant == group.variants.end())
        group.variants.emplace_back(std::move(fields), 1);
    else
        ++variant->second;
    const auto member = group.members.emplace(slot, std::move(entry)).first;
    // Only a fact behind all others can be merged onto the present fold. The merge favours the
    // earlier fact, so one landing in the middle needs the fold redone in order.
    const bool last = std::next(member) == group.members.end();
    refold(group, key.taxItemId.has_value(), last ? &member->second : nullptr);
}

void TaxSummaryAccumulator::erase(const Slot& slot, const GroupKey& key) {
    Group* group = groupOf(key);
    if (!group) return;
    const auto member = group->members.find(slot);
    if (member == group->members.end()) return;
    // Undoes what insert added; as the sums are exact, no rounding residue stays behind.
    group->taxable = group->taxable - core_module::parseDecimalOrZero(member->second.taxableAmount);
    group->tax = group->tax - core_module::parseDecimalOrZero(member->second.taxAmount);
    const TaxSummaryEntry fields = withoutAmounts(member->second);
    const auto variant = std::find_if(group->variants.begin(), group->variants.end(),
                                      [&](const auto& v) { return v.first == fields; });
    if (variant != group->variants.end() && --variant->second == 0) group->variants.erase(variant);
    // Comes after the sums and variants are adjusted, since both are read from this member.
    group->members.erase(member);
    if (!group->members.empty()) {
        // A merge cannot be reversed, so no appended fact is passed and variants that still differ
        // are folded from the start.
        refold(*group, key.taxItemId.has_value(), nullptr);
        return;
    }
    // An emptied group skips refold, so its conflict has to leave the count here, or disagrees()
    // would stay true with no group behind it.
    if (group->disagrees) --disagreeingGroups_;
    if (key.taxItemId)
        byId_.erase(*key.taxItemId);
    else
        byName_.erase(key.nameAndRate);
}

// The group's fields folded again: at once when its facts are all alike, from the last fold when
// a fact came after all the others, else over its facts in order.
void TaxSummaryAccumulator::refold(Group& group, bool byId, const TaxSummaryEntry* appended) {
    const bool disagreed = group.disagrees;
    if (group.variants.size() == 1) {
        const TaxSummaryEntry& alike = group.variants.front().first;
        // One merge of the fact with itself stands for any number of equal facts, since repeating
        // it changes nothing more. It is still needed for name groups, which drop fields such as
        // the sort number from the second fact on.
        group.folded = group.members.size() == 1 ? alike : mergedInto(byId, alike, alike);
        group.disagrees = false;
    } else {
        try {
            // After a conflict the stored fold does not cover all the members, so it cannot be
            // built on and the group is folded from its first fact.
            if (appended && !disagreed && group.members.size() > 1) {
                group.folded = mergedInto(byId, group.folded, *appended);
            } else {
                auto member = group.members.begin();
                TaxSummaryEntry folded = withoutAmounts(member->second);
                for (++member; member != group.members.end(); ++member)
                    folded = mergedInto(byId, folded, member->second);
                group.folded = std::move(folded);
            }
            group.disagrees = false;
        } catch (const PricingFailure&) {
            // Kept as state instead of passed on, so insert and erase finish their work and a
            // later refold can clear it.
            group.disagrees = true;
        }
    }
    // Adds 1 when the group has just come into conflict, subtracts 1 when it has just been mended,
    // and 0 when nothing changed.
    disagreeingGroups_ += int(group.disagrees) - int(disagreed);
}

TaxSummaryEntry TaxSummaryAccumulator::entryOf(const Group& group) const {
    TaxSummaryEntry entry = group.folded;
    if (group.members.size() == 1) {
        // one fact keeps its amounts' own texts
        entry.taxableAmount = group.members.begin()->second.taxableAmount;
        entry.taxAmount = group.members.begin()->second.taxAmount;
    } else {
        entry.taxableAmount = core_module::decimalText(group.taxable);
        entry.taxAmount = core_module::decimalText(group.tax);
    }
    return entry;
}

std::vector<TaxSummaryEntry> TaxSummaryAccumulator::entries() const {
    std::vector<TaxSummaryEntry> result;
    result.reserve(byId_.size() + byName_.size());
    for (const auto& [id, group] : byId_) result.push_back(entryOf(group));
    // Ids are unique among these entries, so ties on the sort number are always settled and the
    // hash map's own order never shows.
    std::sort(result.begin(), result.end(), comesBeforeInDisplay);
    std::vector<const Group*> named;
    named.reserve(byName_.size());
    for (const auto& [key, group] : byName_) named.push_back(&group);
    // Orders by each group's lowest slot, so place counts and not the time of the call: a line put
    // at place 0 after one at place 3 still comes first. Reading the first member relies on erase
    // removing emptied groups.
    std::sort(named.begin(), named.end(), [](const Group* a, const Group* b) {
        return a->members.begin()->first < b->members.begin()->first;
    });
    for (const Group* group : named) result.push_back(entryOf(*group));
    return result;
}

PricingResult<std::string> canonicalTaxRate(std::optional<std::string_view> value) {
    // Shares the reading used for summary entries, so a rate made canonical here compares equal to
    // theirs.
    return catchPricingFailure([&] { return canonicalTaxRateOrThrow(value); });
}

}  // namespace data_module
