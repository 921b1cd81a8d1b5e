/*
 * Builds user-made batches and hashes batches by their identity. Creation writes each date as
 * request text first and derives the display text from it, so the two describe the same moment.
 */
#include "erp_module/src/entity/batch_entity.h"

#include "config_module/src/symbol_config.h"
#include "data_module/src/helper/date_text.h"
#include "erp_module/src/entity/entity_hash.h"
#include "erp_module/src/json/erp_entity_codec.h"
#include "erp_module/src/text/erp_request_date_text.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(BatchEntity)

namespace {

std::string batchDisplayText(const std::string& dateText, const config_module::SymbolConfig& symbol) {
    return data_module::formatDateEnUsOrEmpty(QString::fromStdString(dateText), symbol.dateTimeFormat)
        .toStdString();
}

}  // namespace

// calendar days, so neither the time zone nor a clock change moves the day
std::optional<QDate> BatchEntity::dueDate(const QDate& productionDate, std::optional<int64_t> shelfLifeDays) {
    // The production day counts as the first day of shelf life: 30 days from the 1st end on the
    // 30th, and one day ends on the production day itself.
    if (!shelfLifeDays || *shelfLifeDays < 1 || !productionDate.isValid()) return std::nullopt;
    return productionDate.addDays(*shelfLifeDays - 1);
}

// Number and shelf life are kept even when no dates can be filled in; each early return leaves the
// remaining date fields unset.
BatchEntity BatchEntity::created(std::string number, const std::optional<QDateTime>& productionDate,
                                 std::optional<int64_t> shelfLifeDays,
                                 const config_module::SymbolConfig& symbol) {
    BatchEntity batch;
    batch.number = std::move(number);
    batch.expirationDate = shelfLifeDays;
    batch.createByUser = true;
    if (!productionDate || !productionDate->isValid()) return batch;
    batch.productionDate = erpRequestDateTimeText(*productionDate);
    batch.productionDateStr = batchDisplayText(*batch.productionDate, symbol);
    const auto due = dueDate(productionDate->date(), shelfLifeDays);
    if (!due) return batch;
    // Maturity keeps the production time of day and moves only the date.
    batch.maturityTime = erpRequestDateTimeText(QDateTime(*due, productionDate->time()));
    batch.maturityTimeStr = batchDisplayText(*batch.maturityTime, symbol);
    return batch;
}

}  // namespace erp_module

// Mixes exactly the fields operator== compares. Adding another, such as the quantity, would give
// equal batches different hashes and break lookups in hashed containers.
std::size_t std::hash<erp_module::BatchEntity>::operator()(
    const erp_module::BatchEntity& batch) const noexcept {
    const std::hash<std::optional<std::string>> text;
    std::size_t seed = std::hash<std::string_view>{}(erp_module::BatchEntity::kName);
    seed = erp_module::combineHash(seed, text(batch.number));
    seed = erp_module::combineHash(seed, text(batch.productionDate));
    return erp_module::combineHash(seed, text(batch.maturityTime));
}
