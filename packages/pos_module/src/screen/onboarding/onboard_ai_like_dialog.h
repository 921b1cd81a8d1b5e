#pragma once

#include "pos_module/src/screen/onboarding/ai_analysis_feedback.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPlainTextEdit;
class QHBoxLayout;

namespace zq_http_kit {
class ApiService;
}
namespace data_module {
struct PavuFeedbackEntity;
}

namespace pos_module {

// The feedback on one AI analysis of the sales dashboard: the categories the user ticks, a remark,
// and Submit. The callback runs once the server took it.
class OnboardAiLikeDialog : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 520;

    using Params = AiAnalysisFeedback;

    explicit OnboardAiLikeDialog(Params params, QWidget* parent = nullptr);

    // Over the root navigator; a tap outside does not close it. Completes when it closed.
    static QCoro::Task<> show(Params params);

    // Ticks or unticks the category of that row.
    void toggleCategory(int row);
    const std::vector<std::string>& chosenIds() const { return chosen_; }
    void onConfirm();

    // Null until the categories arrived (and after a failure).
    QWidget* categoryList() const { return list_; }
    QWidget* loadingIndicator() const { return loading_; }
    QWidget* emptyPage() const { return empty_; }
    QPlainTextEdit* remarkField() const { return remark_; }
    QWidget* submitButton() const { return submit_; }
    QWidget* cancelButton() const { return cancel_; }
    bool isSubmitActive() const { return !chosen_.empty(); }

    // Reached by the loading and submitting steps.
    void showCategories(std::vector<data_module::PavuFeedbackEntity> categories);
    void showLoadFailure();

private:
    void refreshRows();
    void refreshSubmit();

    Params params_;
    std::vector<std::string> categoryIds_;
    std::vector<std::string> chosen_;
    QWidget* holder_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* list_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QWidget* submit_ = nullptr;
    QWidget* cancel_ = nullptr;
};

}  // namespace pos_module
