#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

// The user's like or dislike of one AI analysis of the sales dashboard, with the analysis it is
// about. The callback runs once the server took it.
struct AiAnalysisFeedback {
    QDateTime startDateTime;
    QDateTime endDateTime;
    bool liked = true;
    QString kpiSummary;
    QString kpiAnalysis;
    QString salesTrendAnalysis;
    QString productSalesAnalysis;
    std::function<void()> callback;
    // None: the ApiService in DI.
    std::shared_ptr<zq_http_kit::ApiService> api;
};

}  // namespace pos_module
