#pragma once

// The onboarding assistant's server operations: the progress tree of the guided first sale, its
// updates and skip, and the feedback on the dashboard's AI analysis. Each sends one request and
// answers the failure or the converted "info" (absent when the server sent null).

#include "pos_module/src/api/pos_api.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <string>
#include <vector>

namespace data_module {
struct OnboardingProgressEntity;
struct PavuFeedbackEntity;
}  // namespace data_module

namespace pos_module {

struct OnboardingVo;

// The user's progress tree of the retail onboarding.
QCoro::Task<PosApiResult<data_module::OnboardingProgressEntity>> onboardingProcess(
    zq_http_kit::ApiService& api);
// Reports a finished scene; the answer is not read.
QCoro::Task<PosApiResult<bool>> updateOnboardingProgress(zq_http_kit::ApiService& api, OnboardingVo vo);
// Skips the rest of a process; the answer is not read.
QCoro::Task<PosApiResult<bool>> skipOnboarding(zq_http_kit::ApiService& api, OnboardingVo vo);

// The kinds of feedback the server offers; the query value of feedbackCategories.
enum class FeedbackType { like = 1, dislike = 2 };

// The categories a user may tick for a like or a dislike.
QCoro::Task<PosApiResult<std::vector<data_module::PavuFeedbackEntity>>> feedbackCategories(
    zq_http_kit::ApiService& api, FeedbackType type);

// What the feedback dialog sends about one AI analysis of the sales dashboard.
struct HomeFeedback {
    int64_t retailId = 0;
    std::string retailName;
    std::vector<std::string> categoryIds;  // in the order the user chose them
    std::string remark;
    std::string queryStartDate;  // yyyy-MM-dd HH:mm:ss
    std::string queryEndDate;
    std::string kpiSummary;
    std::string kpiAnalysis;
    std::string salesTrend;
    std::string productSales;
    FeedbackType feedbackType = FeedbackType::like;
};

// The request body of submitHomeFeedback, keys in the server's order.
std::string homeFeedbackBodyText(const HomeFeedback& feedback);

// Submits the feedback; the answer is not read.
QCoro::Task<PosApiResult<bool>> submitHomeFeedback(zq_http_kit::ApiService& api, HomeFeedback feedback);

}  // namespace pos_module
