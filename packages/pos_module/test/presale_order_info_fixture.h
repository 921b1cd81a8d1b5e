#pragma once

// What the pre-sale order's tests share: the two requests' paths on tools/devserver and their
// scripted answers, the company's switches, and the customer and salesperson they choose.
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace pos_module::testing {

inline constexpr const char* kPresalePricePath = "/api/base/storeGoods/listBasicPriceInfo";
inline constexpr const char* kPresaleOngoingPath = "/api/plugins/app/api/plugins/presale/ongoing/query";

inline std::string presaleEnvelope(const nlohmann::json& info) {
    return nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// The price reply: each (goods, SKU line, price).
inline void answerPresalePrices(devserver::DevServer& server,
                                const std::vector<std::tuple<int64_t, int64_t, const char*>>& skus) {
    nlohmann::json goods = nlohmann::json::array();
    for (const auto& [goodsId, id, price] : skus)
        goods.push_back({{"id", goodsId},
                         {"goodsId", goodsId},
                         {"skuList", nlohmann::json::array({{{"id", id}, {"retailPrice", price}}})}});
    server.addFault({.path = kPresalePricePath, .status = 200, .body = presaleEnvelope(goods)});
}

// The activity reply: each (SKU id, deposit, deductible, activity).
inline void answerPresaleActivities(
    devserver::DevServer& server,
    const std::vector<std::tuple<int64_t, const char*, const char*, int64_t>>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [skuId, deposit, deductible, actId] : entries)
        list.push_back(
            {{"skuId", skuId}, {"deposit", deposit}, {"deductible", deductible}, {"actId", actId}});
    server.addFault({.path = kPresaleOngoingPath, .status = 200, .body = presaleEnvelope(list)});
}

// Sets company 12's switches in the enterprise database (the rest of the row as it was).
inline void writePresaleCompany(const std::filesystem::path& enterpriseDb,
                                const std::vector<std::pair<std::string, int64_t>>& values) {
    auto db = zq_database_kit::Database::open(enterpriseDb);
    for (const auto& [column, value] : values) {
        zq_database_kit::DbRow row{{"id", std::string("12")}};
        row.set(column, value);
        if (db->update("company", row, "id = ?", {std::string("12")}) == 0) db->insert("company", row);
    }
}

inline data_module::MemberEntity presaleMember(const char* name) {
    data_module::MemberEntity member;
    member.dbID = 4;
    member.name = name;
    return member;
}

inline data_module::EmployeeEntity presaleEmployee(int64_t id, const char* name) {
    data_module::EmployeeEntity employee;
    employee.id = id;
    employee.name = name;
    return employee;
}

}  // namespace pos_module::testing
