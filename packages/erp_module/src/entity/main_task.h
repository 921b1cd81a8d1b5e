#pragma once

#include "erp_module/src/entity/commission_task_type.h"
#include "erp_module/src/entity/jde_visit_sub_task_vo.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One visit task of a salesman at a customer, received inside the task status. Every field
// starts absent.
struct MainTask {
    PAVU_ENTITY(MainTask);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, mainRuleName);
    PAVU_FIELD(Opt<int64_t>, salesmanUserId);
    PAVU_FIELD(Opt<int64_t>, buyerUserId);
    PAVU_FIELD(Opt<int64_t>, comBuyerId);  // the visited customer
    PAVU_FIELD(Opt<int64_t>, planType);
    PAVU_FIELD(Opt<int64_t>, status);
    PAVU_FIELD(Opt<int64_t>, planId);
    PAVU_FIELD(Opt<std::string>, planName);
    PAVU_FIELD(Opt<std::string>, planContent);
    PAVU_FIELD(Opt<int64_t>, mainTaskRuleId);
    PAVU_FIELD(Opt<std::string>, cycleStartTime);
    PAVU_FIELD(Opt<std::string>, cycleEndTime);
    PAVU_FIELD(Opt<std::string>, currentStartTime);
    PAVU_FIELD(Opt<std::string>, currentEndTime);
    PAVU_FIELD(Opt<std::string>, arriveTime);
    PAVU_FIELD(Opt<std::string>, leaveTime);
    PAVU_FIELD(Opt<int64_t>, visitTime);
    PAVU_FIELD(Opt<int64_t>, placeVisitDate);
    PAVU_FIELD(Opt<int64_t>, isWhetherStore);  // 1: the visit must be made at the customer's place
    PAVU_FIELD(Opt<std::string>, ruleSalesmanVisitDistance);  // allowed distance in metres, decimal text
    PAVU_FIELD(Opt<std::string>, latitude);
    PAVU_FIELD(Opt<std::string>, longitude);
    PAVU_FIELD(Opt<std::string>, leaveLatitude);  // position at leaving
    PAVU_FIELD(Opt<std::string>, leaveLongitude);
    PAVU_FIELD(Opt<std::string>, arriveLocationAddress);
    PAVU_FIELD(Opt<std::string>, leaveLocationAddress);
    PAVU_FIELD(Opt<List<JdeVisitSubTaskVO>>, jdeVisitSubTaskVOList);  // the visit's sub-tasks
    PAVU_FIELD(Opt<List<CommissionTaskType>>, jdeTaskVOList);
    PAVU_FIELD(Opt<std::string>, buyerName);
    PAVU_FIELD(Opt<std::string>, salesmanName);
    PAVU_FIELD(Opt<std::string>, headImg);
    PAVU_FIELD(Opt<std::string>, provinceName);
    PAVU_FIELD(Opt<std::string>, cityName);
    PAVU_FIELD(Opt<std::string>, regionName);
    PAVU_FIELD(Opt<int64_t>, provinceId);
    PAVU_FIELD(Opt<int64_t>, cityId);
    PAVU_FIELD(Opt<int64_t>, regionId);
    PAVU_FIELD(Opt<std::string>, landmark);
    PAVU_FIELD(Opt<std::string>, address);
    PAVU_FIELD(Opt<std::string>, contactTel);
    PAVU_FIELD(Opt<std::string>, locationLng);  // the customer's stored position
    PAVU_FIELD(Opt<std::string>, locationLat);
};

}  // namespace erp_module
