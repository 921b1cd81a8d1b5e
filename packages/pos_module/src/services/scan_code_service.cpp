/*
 * Resolves a scanned code in a fixed order: serials already in open carts, then a serial number in
 * the store's data, then a barcode. The first check needs only the carts in memory; the other two
 * read from a single repository answer. Each outcome is an Either, with the cart line on the right
 * and a typed error on the left, which scanCodeMessage turns into the user's text. The matching
 * rules are static methods without state, so they can be called without a service object.
 */
#include "pos_module/src/services/scan_code_service.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/policy/goods_item_either.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/serial_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/is_zero_price.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/repository/scanned_code_lookup.h"
#include "zq_logger_kit/src/app_logger.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <utility>

namespace pos_module {

using core_module::DI;
using data_module::SkuItem;

namespace {

// Without a registered logger the line is dropped, and scanning goes on.
void scanCodeLog(const std::string& line) {
    if (const auto logger = DI::tryGet<zq_logger_kit::AppLogger>())
        logger->info(QString::fromStdString(line));
}

// The fields that tell a scanned line apart; the whole line's JSON cost more than the look-up.
std::string scanCodeLineText(const SkuItem& line) {
    return "{id: " + std::to_string(line.id) + ", goodsId: " + std::to_string(line.goodsId) +
           ", skuId: " + std::to_string(line.skuId) + ", name: " + line.name +
           ", originPrice: " + line.originPrice + ", quantity: " + line.quantity.toJson() +
           ", isSerial: " + (line.isSerial ? "true" : "false") + "}";
}

// Removes whitespace at both ends but not inside: for a space, 123 and a line feed, first is 1 and
// last is 3, so three characters are taken from position 1. A code of whitespace alone gives an
// empty string.
std::string scanCodeTrimmed(const std::string& code) {
    const auto first = code.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    const auto last = code.find_last_not_of(" \t\r\n\f\v");
    return code.substr(first, last - first + 1);
}

// The line built from the goods' first SKU that the rule accepts; none without one.
template <class Match>
std::optional<SkuItem> scanCodeLineOf(const data_module::GoodsEntity& goods, Match match) {
    if (!goods.skuData) return std::nullopt;
    for (const auto& sku : *goods.skuData) {
        if (!match(sku)) continue;
        auto built = data_module::GoodsItemEither::fromSkuData(goods, sku);
        // The first accepted SKU decides. If no line can be built from it, later SKUs are not
        // tried and the caller sees the same empty result as for no match.
        if (built.isLeft()) return std::nullopt;
        return built.right();
    }
    return std::nullopt;
}

}  // namespace

ScanCodeService::ScanCodeService(std::shared_ptr<GoodsRepository> repository,
                                 std::shared_ptr<CartDataManager> carts)
    : repository_(repository ? std::move(repository) : DI::tryGet<GoodsRepository>()),
      carts_(carts ? std::move(carts) : DI::tryGet<CartDataManager>()) {
    // A repository is required, so one is made when DI has none. The carts may stay null, and scan
    // then skips the check for serials already taken.
    if (!repository_) repository_ = std::make_shared<GoodsRepository>();
}

// The text is taken by value, as the coroutine may be suspended longer than the caller's string
// lives.
QCoro::Task<ScanCodeResult> ScanCodeService::scan(std::string scanned) {
    scanCodeLog("扫码搜索IMEI " + scanned);
    const std::string code = scanCodeTrimmed(scanned);
    const auto session = DI::tryGet<PosSession>();
    // Without a session the look-up still runs, with store 0 and an empty company id.
    const int64_t storeId = session ? session->storeId() : 0;
    const std::string companyId = session ? session->companyId() : std::string();

    if (carts_) {
        const auto taken = takenSerialNumbers(carts_->carts());
        // Compares the trimmed code before the repository is asked, so a serial already in a cart
        // is refused without a look-up.
        if (std::find(taken.begin(), taken.end(), code) != taken.end()) {
            scanCodeLog("扫码搜索IMEI has_been_successfully_scanned_by_other_orders");
            co_return ScanCodeResult(
                core_module::Left{data_module::ScanCodeException{data_module::ScanSerialCodeExist{code}}});
        }
    }

    // the zero-price switch, the serial, its goods and the barcode's goods come in one answer
    auto lookingUp = repository_->lookUpScannedCode(storeId, companyId, code);
    const ScannedCodeLookup lookup = co_await std::move(lookingUp);
    const bool zeroAllowed = lookup.zeroPriceAllowed;

    if (const auto& serial = lookup.serial) {
        scanCodeLog("扫码搜索IMEI " + serial->toJson().dump());
        std::optional<SkuItem> line;
        // The 0 never takes part in a match, because the condition below also requires the id to
        // be present.
        const int64_t skuId = serial->goodSpecificsInfoId.value_or(0);
        // The serial record, its goods and its SKU id are all needed to build a line; if one is
        // missing, the code is tried as a barcode.
        if (serial->goodsId && lookup.serialGoods && serial->goodSpecificsInfoId)
            line = scanCodeLineOf(*lookup.serialGoods, [skuId](const data_module::GoodsSkuData& sku) {
                return matchesSerialSku(skuId, sku);
            });
        if (line) {
            // The line is given exactly one serial, the scanned one. takenSerialNumbers reads this
            // list once the line is in a cart, and that is how a second scan gets refused.
            SkuItem found = line->copyWith({.serials = std::vector<std::string>{code}});
            // A zero price ends the scan with an error; it does not fall back to the barcode.
            if (!zeroAllowed && isZeroPrice(found.originPrice))
                co_return ScanCodeResult(core_module::Left{
                    data_module::ScanCodeException{data_module::ScanCodeZeroPriceNotSale{code, found.name}}});
            co_return ScanCodeResult(core_module::Right{std::move(found)});
        }
        // The serial is known but gave no line, so the code goes on to the barcode search instead
        // of failing here.
        scanCodeLog("扫码搜索IMEI 无效的sku");
    }

    scanCodeLog("扫码搜索条形码  " + code);
    const auto& goodsList = lookup.barcodeGoods;
    // The look-up finds every goods whose codes contain the scanned one; the line is the goods
    // with an SKU of exactly that code, wherever it stands in the list.
    for (const auto& goods : goodsList) {
        // A scan of 123 may bring back goods with barcode 1234 as well; the exact comparison
        // passes over them.
        const auto line = scanCodeLineOf(
            goods, [&code](const data_module::GoodsSkuData& sku) { return matchesBarcode(code, sku); });
        if (line) {
            scanCodeLog("扫码搜索条形码 skuItem:" + scanCodeLineText(*line));
            // A barcode names the product, not the single piece, so goods with serials must be
            // scanned by serial. This is tested before the price, so such goods at price zero get
            // this error.
            if (line->isSerial)
                co_return ScanCodeResult(core_module::Left{
                    data_module::ScanCodeException{data_module::ScanBarCodeSerialGoods{code}}});
            if (!zeroAllowed && isZeroPrice(line->originPrice))
                co_return ScanCodeResult(core_module::Left{
                    data_module::ScanCodeException{data_module::ScanCodeZeroPriceNotSale{code, line->name}}});
            co_return ScanCodeResult(core_module::Right{*line});
        }
    }
    // Reached when the list is empty or none of its goods gave a line.
    scanCodeLog("扫码搜索条形码 无效的sku");
    co_return ScanCodeResult(
        core_module::Left{data_module::ScanCodeException{data_module::ScanCodeGoodsNotFound{code}}});
}

// Goes through the carts in order and keeps duplicates, which do no harm to a membership test.
std::vector<std::string> ScanCodeService::takenSerialNumbers(
    const std::list<data_module::CartAggregate>& carts) {
    std::vector<std::string> taken;
    for (const auto& cart : carts) {
        for (const auto& line : cart.items) {
            if (line.isSerial) taken.insert(taken.end(), line.serials.begin(), line.serials.end());
        }
        // Reads the promotion items of any line that has a promotion, not only of serial lines,
        // since a bundle can hold serial goods under a line that is not one.
        for (const auto& line : cart.items) {
            if (!line.promotion) continue;
            for (const auto& item : line.promotion->bundledItems) {
                if (item.serial) taken.insert(taken.end(), item.serial->begin(), item.serial->end());
            }
        }
    }
    return taken;
}

bool ScanCodeService::matchesBarcode(const std::string& code, const data_module::GoodsSkuData& sku) {
    // Both conditions must hold: the right barcode with a publishStatus other than 1 does not
    // match, and the search moves on to the next SKU.
    return sku.barcode == code && sku.publishStatus == 1;
}

// Compares by SKU id instead of barcode, with the same publishStatus rule.
bool ScanCodeService::matchesSerialSku(int64_t skuId, const data_module::GoodsSkuData& sku) {
    return sku.skuId == skuId && sku.publishStatus == 1;
}

QString scanCodeMessage(const data_module::ScanCodeException& error) {
    const auto texts = pos_module::PosTexts::current();
    return std::visit(
        [&texts](const auto& e) -> QString {
            using E = std::decay_t<decltype(e)>;
            // Picks the text by error type at compile time. The last branch takes each type not
            // named before it, so a newly added error type would get the not-found text and must
            // have a code member to compile.
            if constexpr (std::is_same_v<E, data_module::ScanSerialCodeExist>)
                return core_module::StringExt::format(texts.has_been_successfully_scanned_by_other_orders(),
                                                      QString::fromStdString(e.code));
            else if constexpr (std::is_same_v<E, data_module::ScanCodeZeroPriceNotSale>)
                return core_module::StringExt::format(texts.product_price_zero_not_for_sale(),
                                                      QString::fromStdString(e.goodsName + " " + e.code));
            else if constexpr (std::is_same_v<E, data_module::ScanBarCodeSerialGoods>)
                return texts.please_scan_the_item_serial_no();
            else
                return core_module::StringExt::format(texts.the_item_does_not_exist(),
                                                      QString::fromStdString(e.code));
        },
        error);
}

}  // namespace pos_module
