/*
 * Expands the entity macros for the eTIMS records, builds the offline record and turns a record
 * into the display texts of the order detail. The text functions only read the record and replace
 * absent values with a placeholder, while the QR link reports absence as nullopt.
 */
#include "data_module/src/entity/etims_info_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(EtimsTaxEntity)
PAVU_DEFINE_ENTITY(EtimsInfoEntity)

EtimsInfoEntity EtimsInfoEntity::offline() {
    EtimsInfoEntity info;
    info.status = kOfflineStatus;
    return info;
}

namespace etims_box {
namespace {

std::string orMissing(const Opt<std::string>& value) {
    return value ? *value : kMissing;
}

std::string orMissingWhenEmpty(const Opt<std::string>& value) {
    return value && !value->empty() ? *value : kMissing;
}

// Gives an empty text for both an absent and an all-blank value, so qrLink needs a single test; "
// ab " has first 1 and last 2, giving substr(1, 2), "ab".
std::string trimmedBlanks(const Opt<std::string>& value) {
    if (!value) return {};
    constexpr const char* kBlanks = " \t\r\n\f\v";
    const auto first = value->find_first_not_of(kBlanks);
    if (first == std::string::npos) return {};
    const auto last = value->find_last_not_of(kBlanks);
    return value->substr(first, last - first + 1);
}

}  // namespace

// Each half falls back on its own: no serial number with invoice "12" reads "--/12".
std::string scuInvoiceNo(const EtimsInfoEntity& info) {
    return orMissing(info.serialNumber) + "/" + orMissing(info.invoiceNumber);
}

std::string scuId(const EtimsInfoEntity& info) {
    return orMissing(info.serialNumber);
}

std::string dateTime(const EtimsInfoEntity& info, bool refund) {
    return orMissing(refund ? info.creditNoteDate : info.saleDate);
}

std::string internalData(const EtimsInfoEntity& info) {
    return orMissingWhenEmpty(info.internalData);
}

std::string receiptSignature(const EtimsInfoEntity& info) {
    return orMissingWhenEmpty(info.receiptSignature);
}

// Trimming comes before the choice, so an etimsUrl of blanks still gives way to offlineUrl.
std::optional<std::string> qrLink(const EtimsInfoEntity& info) {
    std::string link = trimmedBlanks(info.etimsUrl);
    if (link.empty()) link = trimmedBlanks(info.offlineUrl);
    if (link.empty()) return std::nullopt;
    return link;
}

}  // namespace etims_box
}  // namespace data_module
