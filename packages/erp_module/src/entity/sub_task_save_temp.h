#pragma once

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

struct MainTask;

// The result of one visit sub-task: sent as JSON text in the sub-task save request and handed
// back by the server in the sub-task's "subTaskValue". Every field starts absent.
struct SubTaskSaveTemp {
    PAVU_ENTITY(SubTaskSaveTemp);
    PAVU_FIELD(Opt<std::string>, type);  // the sub-task's kind as decimal text
    PAVU_FIELD(Opt<std::string>, img);   // image references joined by ","
    PAVU_FIELD(Opt<std::string>, content);
    PAVU_FIELD(Opt<int64_t>, subTaskId);
    PAVU_FIELD(Opt<int64_t>, summarySelectType);  // the key of the chosen feedback summary
    PAVU_FIELD(Opt<CustomerEntity>, buyerInfo);   // the customer's new address and position
    PAVU_FIELD(Opt<std::string>, img2);           // the second image list of kind 3

    // The result of each kind of sub-task, with the fields the visit screens set.
    static SubTaskSaveTemp storePhotos(const List<std::string>& images, int64_t subTaskId);
    static SubTaskSaveTemp goodsDisplay(const List<std::string>& images, std::string content,
                                        int64_t subTaskId);
    static SubTaskSaveTemp feedbackSummary(const List<std::string>& images, std::string content,
                                           Opt<int64_t> summarySelectType, int64_t subTaskId);
    // Saved right after the arrival punch-in, the update carries the customer from the visit task.
    static SubTaskSaveTemp customerUpdate(int64_t subTaskId, Opt<CustomerEntity> buyerInfo);

    // The customer of a visit task: its id, province and city names, address and position.
    static CustomerEntity buyerInfoOf(const MainTask& task);

    // The text sent as "subTaskValue": every key, null for the absent ones.
    std::string toJsonText() const;
};

}  // namespace erp_module
