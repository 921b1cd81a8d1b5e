/*
 * Computes the totals of a document under edit while redoing only the work of changed lines. Each
 * call finds or computes every line's share, brings the tax summary and the exact sum of amounts
 * in line with those shares, then derives the subtotal and final figures from them. Shares are
 * kept between calls by their inputs, and a serial number per share tells which places of the
 * summary are out of date. The steps depend on their order: the subtotal reads sums that the tax
 * step updates, and unused shares are dropped only once nothing points to them.
 */
#include "erp_module/src/sales_document/sales_document_running_totals.h"

#include "core_base/src/helper/decimal.h"
#include "erp_module/src/pricing/sale_document_tax_summary_builder.h"

#include <functional>
#include <utility>

namespace erp_module {

namespace {

constexpr unsigned long kSubTotalPlaces = 9;  // subtotalFold's

// Everything a line's share is computed from, compared as text: "16" and "16.0" could be written
// differently in a tax row.
bool sameRunningSelection(const std::optional<SaleTaxSelection>& a,
                          const std::optional<SaleTaxSelection>& b) {
    // Two absent selections are equal, an absent and a present one are not; past this line both
    // can be dereferenced.
    if (!a || !b) return !a && !b;
    return a->contractVersion() == b->contractVersion() && a->selectionType() == b->selectionType() &&
           a->selectionId() == b->selectionId() && a->selectionName() == b->selectionName() &&
           a->aggregateRate() == b->aggregateRate() && a->components() == b->components() &&
           a->enabledForSelection() == b->enabledForSelection();
}

// Has to cover every input that can change a share: a field left out here would let an edited line
// read back its old share.
template <class Inputs>
bool sameRunningInputs(const Inputs& a, const SkuItem& b) {
    return a.quantity == b.quantity && a.price.price == b.price.price &&
           a.price.discount.rate == b.price.discount.rate && a.taxRate == b.taxRate &&
           a.taxType == b.taxType && a.taxSnapshot == b.taxSnapshot &&
           sameRunningSelection(a.saleTaxSelection, b.saleTaxSelection);
}

// Covers only part of the inputs. Lines differing just in tax type, snapshot or selection share a
// hash and are told apart by sameRunningInputs.
std::size_t runningInputsHash(const SkuItem& line) {
    const std::hash<std::string> text;
    std::size_t seed = std::hash<int64_t>{}(line.quantity.value);
    for (const std::string* part : {&line.price.price, &line.price.discount.rate, &line.taxRate})
        seed = seed * 31 + text(*part);
    return seed;
}

}  // namespace

data_module::PricingResult<SalesDocumentTotals> SalesDocumentRunningTotals::totals(
    bool includeTax, const std::vector<SkuItem>& lines, const std::string& adjustment, SalesDocumentLog log) {
    // The flag is not part of a share's key, so shares computed under the other setting would be
    // found and wrongly reused. On the first call the flag is still unset, and clearing the empty
    // state does no harm.
    if (includeTax_ != includeTax) {
        kept_.clear();
        summary_.reset();
    }
    includeTax_ = includeTax;
    // Shares found or made from here on carry this number, which is how dropUnused knows them.
    ++round_;
    // Holds pointers into kept_. Adding further shares does not move the elements of an
    // unordered_multimap, so they stay valid until dropUnused erases.
    std::vector<ReadShare> shares;
    shares.reserve(lines.size());
    for (const auto& line : lines) {
        auto share = shareOf(includeTax, line);
        if (share.isLeft()) return core_module::Left{std::move(share).left()};
        shares.push_back(share.right());
    }
    // Has to come before subTotalOf, which reads the amounts_ and finerAmounts_ updated here.
    auto rows = taxRowsOf(shares);
    if (rows.isLeft()) {
        dropUnused();
        return core_module::Left{std::move(rows).left()};
    }
    std::string subTotal = subTotalOf(shares);
    dropUnused();
    return core_module::Right{
        salesDocumentFigures(includeTax, std::move(subTotal), std::move(rows).right(), adjustment, log)};
}

// The subtotal afresh rounds each running sum to its places: with no amount finer than those,
// that is the exact sum rounded once.
std::string SalesDocumentRunningTotals::subTotalOf(const std::vector<ReadShare>& shares) const {
    // Rounding once and rounding each step can differ for finer amounts. Rounding to nearest, two
    // amounts of 0.0000000004 fold to 0 at nine places, while their exact sum 0.0000000008 rounds
    // to 0.000000001.
    if (finerAmounts_ == 0) return core_module::roundedDecimalText(amounts_, int(kSubTotalPlaces));
    std::string subTotal = "0";
    for (const auto& share : shares) subTotal = subtotalFold(subTotal, share.share->amount);
    return subTotal;
}

// Takes a place's amount out of the running sums but leaves its slot as it is, so it has to run
// before the slot is overwritten or cut off.
void SalesDocumentRunningTotals::unplace(std::size_t place) {
    const Placed& placed = summarized_[place];
    amounts_ = amounts_ - placed.amount;
    if (placed.amount.scale > kSubTotalPlaces) --finerAmounts_;
}

// The lines whose share changed put in again, those past the end taken out. A failure leaves no
// summary: the next figures take every line in afresh, in order, and so fail as afresh.
data_module::PricingResult<std::vector<TaxRateObjectValue>> SalesDocumentRunningTotals::taxRowsOf(
    const std::vector<ReadShare>& shares) {
    // The sums are zeroed here because the places that reset the summary leave them standing.
    if (!summary_) {
        summary_.emplace();
        summarized_.clear();
        amounts_ = core_module::Decimal{};
        finerAmounts_ = 0;
    }
    for (std::size_t place = 0; place < shares.size(); ++place) {
        // Matching serials mean the same share already sits at this place. Removing the middle of
        // three lines turns serials 1, 2, 3 into 1, 3: place 0 is skipped, place 1 is put again
        // and place 2 is taken out below.
        if (place < summarized_.size() && summarized_[place].serial == shares[place].serial) continue;
        ++summaryPuts_;
        auto put = SaleDocumentTaxSummaryBuilder::putLineTax(*summary_, place, shares[place].share->tax);
        if (put.isLeft()) {
            summary_.reset();
            summarized_.clear();
            return core_module::Left{std::move(put).left()};
        }
        // A known place gives up its old amount first. A new one is the next free slot, since the
        // places are walked in order without gaps.
        if (place < summarized_.size())
            unplace(place);
        else
            summarized_.resize(place + 1);
        Placed& placed = summarized_[place];
        placed.serial = shares[place].serial;
        placed.amount = core_module::parseDecimalOrZero(shares[place].share->amount);
        amounts_ = amounts_ + placed.amount;
        if (placed.amount.scale > kSubTotalPlaces) ++finerAmounts_;
    }
    for (std::size_t place = shares.size(); place < summarized_.size(); ++place) {
        summary_->take(place);
        unplace(place);
    }
    // Cut only after the loop above, which still reads the amounts of the places past the end.
    summarized_.resize(shares.size());
    return core_module::Right{SaleDocumentTaxSummaryBuilder::taxRateRowsOf(*summary_)};
}

// Gives the kept share for equal inputs, or computes and keeps a new one. Two identical lines read
// the same share under one serial. A failed computation is not kept, so that line is tried again
// in the next call.
data_module::PricingResult<SalesDocumentRunningTotals::ReadShare> SalesDocumentRunningTotals::shareOf(
    bool includeTax, const SkuItem& line) {
    const std::size_t hash = runningInputsHash(line);
    auto [first, last] = kept_.equal_range(hash);
    for (auto found = first; found != last; ++found) {
        if (!sameRunningInputs(found->second.inputs, line)) continue;
        found->second.usedInRound = round_;
        return core_module::Right{ReadShare{&found->second.share, found->second.serial}};
    }
    auto share = salesDocumentLineShare(includeTax, line);
    if (share.isLeft()) return core_module::Left{std::move(share).left()};
    ++computed_;
    ShareInputs inputs{.quantity = line.quantity,
                       .price = line.price,
                       .taxRate = line.taxRate,
                       .taxType = line.taxType,
                       .saleTaxSelection = line.saleTaxSelection,
                       .taxSnapshot = line.taxSnapshot};
    // Serials start at 1, so the 0 of a fresh Placed matches no share.
    auto made = kept_.emplace(hash, KeptShare{.inputs = std::move(inputs),
                                              .share = std::move(share).right(),
                                              .usedInRound = round_,
                                              .serial = ++serials_});
    return core_module::Right{ReadShare{&made->second.share, made->second.serial}};
}

// Lines gone from the document leave nothing behind.
void SalesDocumentRunningTotals::dropUnused() {
    // A share lives only as long as consecutive calls use it: a quantity changed from 1 to 12 and
    // back to 1 is computed anew, unless another line still has the same inputs.
    for (auto kept = kept_.begin(); kept != kept_.end();) {
        if (kept->second.usedInRound == round_)
            ++kept;
        else
            kept = kept_.erase(kept);
    }
}

}  // namespace erp_module
