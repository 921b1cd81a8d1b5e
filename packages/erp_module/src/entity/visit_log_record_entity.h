#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The feedback of one entry of a customer's visit history. Never absent: every field keeps its
// default until a convertible value comes.
struct VisitLogRecordFeedbackDetail {
    PAVU_ENTITY(VisitLogRecordFeedbackDetail);
    PAVU_FIELD(std::string, content) = "";
    PAVU_FIELD(int64_t, subTaskId) = 0;
    PAVU_FIELD(std::string, img) = "";
    PAVU_FIELD(int64_t, summarySelectType) = 0;
    PAVU_FIELD(int64_t, type) = 0;  // the history shows the feedback only when it is 4
    PAVU_FIELD(std::string, summarySelectTypeStr) = "";
};

// One entry of a customer's visit history. All but the feedback are never absent; a feedback
// that is not an object leaves only the feedback absent.
struct VisitLogRecordEntity {
    PAVU_ENTITY(VisitLogRecordEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, userName) = "";
    PAVU_FIELD(std::string, salesmanName) = "";
    PAVU_FIELD(int64_t, salesmanUserId) = 0;
    PAVU_FIELD(std::string, arriveDate) = "";
    PAVU_FIELD(std::string, visitElapsedTime) = "";
    PAVU_FIELD(std::string, arriveTime) = "";
    PAVU_FIELD(std::string, leaveTime) = "";
    PAVU_FIELD(std::string, timeStr) = "";          // ready to show as it is
    PAVU_FIELD(List<std::string>, visitImageList);  // photo addresses
    PAVU_FIELD(Opt<VisitLogRecordFeedbackDetail>, feedbackDetail);

    // The summary text and the content of a feedback summary (type 4), joined by ","; "--" for
    // anything else or when both are empty.
    std::string feedbackText() const;
};

}  // namespace erp_module
