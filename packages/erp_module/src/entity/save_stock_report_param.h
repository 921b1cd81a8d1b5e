/*
 * Declares the data of a visit's stock report: one SaveStockReportParam names the buyer and the
 * visit and carries the product lines as a list of SaveStockReportItem. All fields are optional,
 * so a value not filled in stays distinct from 0, false or an empty text.
 */
#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One product line of a stock report made during a visit.
struct SaveStockReportItem {
    PAVU_ENTITY(SaveStockReportItem);
    PAVU_FIELD(Opt<int64_t>, templateProductSkuId);
    PAVU_FIELD(Opt<int64_t>, templateProductSpuId);
    PAVU_FIELD(Opt<std::string>, productName);
    PAVU_FIELD(Opt<std::string>, connectModel);
    PAVU_FIELD(Opt<int64_t>, reportStockType);
    // An absent stock means none was given, while 0 is a reported count; nothing here keeps it in
    // step with isHaveStock.
    PAVU_FIELD(Opt<int64_t>, reportStock);
    PAVU_FIELD(Opt<bool>, isHaveStock);
    PAVU_FIELD(Opt<std::string>, reportPhotos);
    PAVU_FIELD(Opt<bool>, isCustomProduct);
    PAVU_FIELD(Opt<int64_t>, reportRuleDetailId);
};

// A stock report of one visit.
struct SaveStockReportParam {
    PAVU_ENTITY(SaveStockReportParam);
    PAVU_FIELD(Opt<int64_t>, buyerId);
    PAVU_FIELD(Opt<int64_t>, buyerUserId);
    PAVU_FIELD(Opt<int64_t>, visitId);
    PAVU_FIELD(Opt<std::string>, templateProductImg);
    PAVU_FIELD(Opt<std::string>, customProductImg);
    PAVU_FIELD(Opt<int64_t>, fromVisitType);
    // An absent list differs from an empty one. The field name is also the JSON key, so renaming
    // it changes the written map.
    PAVU_FIELD(Opt<List<SaveStockReportItem>>, stockReportItemDTOList);
};

}  // namespace erp_module
