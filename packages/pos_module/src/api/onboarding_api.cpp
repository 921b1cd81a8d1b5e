/*
 * Sends the requests of the guided first sale and of the dashboard feedback, each as a coroutine
 * that awaits one builder's execute() and hands its result back unchanged. The two reads put a
 * parameter in the query and convert the answer with the data module's converter. The three posts
 * share one helper that ignores the content of the answer. Nothing is kept between calls, but
 * `api` is a reference, so the service must live until the task has finished.
 */
#include "pos_module/src/api/onboarding_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/onboarding_progress_entity.h"
#include "data_module/src/entity/pavu_feedback_entity.h"
#include "pos_module/src/api/vo/onboarding_vo.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace pos_module {

namespace {

using OnboardingApiJson = zq_http_kit::Json;

// The answers of these posts carry nothing the caller reads.
QCoro::Task<PosApiResult<bool>> onboardingApiPostUnread(zq_http_kit::ApiService& api, std::string path,
                                                        OnboardingApiJson body) {
    // `path` and `body` come by value: they live in the coroutine's frame, where a reference to a
    // caller's temporary could dangle after a suspension.
    auto builder = api.post<bool>(std::move(path));
    // True is given for whatever "info" holds, so it says nothing about what the server answered.
    builder.body(std::move(body)).converter([](const OnboardingApiJson&) -> std::optional<bool> {
        return true;
    });
    co_return co_await builder.execute();
}

// Both the text and the submitted body come from here, so they cannot differ. Keep the order of
// the assignments, as homeFeedbackBodyText promises the server's key order.
OnboardingApiJson homeFeedbackBody(const HomeFeedback& feedback) {
    OnboardingApiJson body = OnboardingApiJson::object();
    body["retailId"] = feedback.retailId;
    body["retailName"] = feedback.retailName;
    // No chosen category gives [], not null or a missing key.
    body["categoryIds"] = feedback.categoryIds;
    body["remark"] = feedback.remark;
    body["queryStartDate"] = feedback.queryStartDate;
    body["queryEndDate"] = feedback.queryEndDate;
    OnboardingApiJson analysis = OnboardingApiJson::object();
    analysis["kpiSummary"] = feedback.kpiSummary;
    analysis["kpiAnalysis"] = feedback.kpiAnalysis;
    analysis["salesTrend"] = feedback.salesTrend;
    analysis["productSales"] = feedback.productSales;
    body["pavuAnalysis"] = std::move(analysis);
    // A number here (dislike gives 2), while feedbackCategories sends the same value as the text
    // "2".
    body["feedbackType"] = static_cast<int>(feedback.feedbackType);
    return body;
}

}  // namespace

QCoro::Task<PosApiResult<data_module::OnboardingProgressEntity>> onboardingProcess(
    zq_http_kit::ApiService& api) {
    auto builder = api.get<data_module::OnboardingProgressEntity>("/ai/onboarding/process");
    OnboardingApiJson query = OnboardingApiJson::object();
    query["type"] = "RETAIL";
    builder.query(query).converter(&data_module::fromJsonAsT<data_module::OnboardingProgressEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<PosApiResult<bool>> updateOnboardingProgress(zq_http_kit::ApiService& api, OnboardingVo vo) {
    co_return co_await onboardingApiPostUnread(api, "/ai/onboarding/updateProgressApp", vo.toJson());
}

QCoro::Task<PosApiResult<bool>> skipOnboarding(zq_http_kit::ApiService& api, OnboardingVo vo) {
    co_return co_await onboardingApiPostUnread(api, "/ai/onboarding/skip", vo.toJson());
}

QCoro::Task<PosApiResult<std::vector<data_module::PavuFeedbackEntity>>> feedbackCategories(
    zq_http_kit::ApiService& api, FeedbackType type) {
    auto builder =
        api.get<std::vector<data_module::PavuFeedbackEntity>>("/ai/ai-pos-home-feedback/categories");
    OnboardingApiJson query = OnboardingApiJson::object();
    query["feedbackType"] = std::to_string(static_cast<int>(type));
    builder.query(query).converter(&data_module::fromJsonAsT<std::vector<data_module::PavuFeedbackEntity>>);
    co_return co_await builder.execute();
}

std::string homeFeedbackBodyText(const HomeFeedback& feedback) {
    // dump() without arguments writes one line without spaces, and throws on text that is not
    // valid UTF-8.
    return homeFeedbackBody(feedback).dump();
}

QCoro::Task<PosApiResult<bool>> submitHomeFeedback(zq_http_kit::ApiService& api, HomeFeedback feedback) {
    co_return co_await onboardingApiPostUnread(api, "/ai/ai-pos-home-feedback/submit",
                                               homeFeedbackBody(feedback));
}

}  // namespace pos_module
