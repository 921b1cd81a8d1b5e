/*
 * Holds one visit as plain data, with no behaviour beyond what the entity macros add. Since each
 * field is an Opt, a value the server left out stays distinct from 0 or an empty text, and a
 * reader has to handle absence before using it. Field names follow the server's keys, odd
 * spellings included, so correcting a spelling here would lose the value.
 */
#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// A salesman's visit at a customer as the server describes it, with its photos. Every field starts
// absent.
struct VisitRecordEntity {
    PAVU_ENTITY(VisitRecordEntity);
    PAVU_FIELD(Opt<std::string>, id);  // a number arrives as its text
    // An integer, while the visit's own id and buyerUserId are text; comparing across the two
    // kinds needs a conversion first.
    PAVU_FIELD(Opt<int64_t>, salesmanId);
    PAVU_FIELD(Opt<std::string>, buyerUserId);
    PAVU_FIELD(Opt<std::string>, arriveTime);
    PAVU_FIELD(Opt<std::string>, leaveTime);
    PAVU_FIELD(Opt<std::string>, doorHeadImg);
    PAVU_FIELD(Opt<std::string>, visitingSummary);
    PAVU_FIELD(Opt<std::string>, visitingSummaryImg);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(Opt<std::string>, gmtModify);
    // An integer rather than a bool, and absent is a third case beside 0 and other numbers.
    PAVU_FIELD(Opt<int64_t>, isDeleted);
    PAVU_FIELD(Opt<int64_t>, status);
    PAVU_FIELD(Opt<std::string>, title);
    PAVU_FIELD(Opt<int64_t>, type);
    PAVU_FIELD(Opt<std::string>, content);
    PAVU_FIELD(Opt<std::string>, contentImg);
    PAVU_FIELD(Opt<std::string>, salesmanName);
    PAVU_FIELD(Opt<std::string>, subRuleType);
    PAVU_FIELD(Opt<std::string>, visitElapsedTime);
    PAVU_FIELD(Opt<std::string>, buyerCheck);
    PAVU_FIELD(Opt<std::string>, buyerImplement);
    PAVU_FIELD(Opt<std::string>, morsivalde);  // the key is spelt so
    PAVU_FIELD(Opt<std::string>, visitLogsTypeEnum);
    PAVU_FIELD(Opt<std::string>, vipLevel);
    PAVU_FIELD(Opt<std::string>, buyerName);
    PAVU_FIELD(Opt<std::string>, headImg);
    // Coordinates are held as text, so they must be converted before any arithmetic on them.
    PAVU_FIELD(Opt<std::string>, latitude);
    PAVU_FIELD(Opt<std::string>, longitude);
    PAVU_FIELD(Opt<std::string>, address);
    PAVU_FIELD(Opt<std::string>, relativeId);
    PAVU_FIELD(Opt<std::string>, timeStr);
    PAVU_FIELD(Opt<int64_t>, sellerUserId);
    PAVU_FIELD(Opt<int64_t>, sellerType);
    PAVU_FIELD(Opt<int64_t>, crmTaskId);
    PAVU_FIELD(Opt<int64_t>, countryId);
    PAVU_FIELD(Opt<std::string>, leaveLatitude);
    PAVU_FIELD(Opt<std::string>, leaveLongitude);
    PAVU_FIELD(Opt<std::string>, leaveAddress);
    // Absent and empty are two different values here: an absent list says nothing about photos, an
    // empty one says there are none.
    PAVU_FIELD(Opt<List<std::string>>, allVisitImgList);
    PAVU_FIELD(Opt<std::string>, avatarUrl);
    PAVU_FIELD(Opt<std::string>, distanceTime);
    PAVU_FIELD(Opt<int64_t>, visitSummaryType);
    PAVU_FIELD(Opt<std::string>, salesmanVisitDistance);
    PAVU_FIELD(Opt<int64_t>, doorHeadImgQty);
    PAVU_FIELD(Opt<int64_t>, buyerCheckImgQty);
    PAVU_FIELD(Opt<int64_t>, reportStockImgQty);
    // Longitude is declared before latitude here, the reverse of latitude and longitude above,
    // which matters to code that relies on field order.
    PAVU_FIELD(Opt<std::string>, buyerLocationLng);
    PAVU_FIELD(Opt<std::string>, buyerLocationLat);
    PAVU_FIELD(Opt<std::string>, buyerProvinceName);
    PAVU_FIELD(Opt<std::string>, buyerCityName);
    PAVU_FIELD(Opt<std::string>, buyerRegionName);
    PAVU_FIELD(Opt<int64_t>, signInState);
    PAVU_FIELD(Opt<int64_t>, visitType);
    PAVU_FIELD(Opt<std::string>, buyerDetailAddress);
    PAVU_FIELD(Opt<std::string>, leaveBuyerLocationLng);
    PAVU_FIELD(Opt<std::string>, leaveBuyerLocationLat);
    PAVU_FIELD(Opt<std::string>, appVersionInfo);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, comBuyerId);
};

}  // namespace erp_module
