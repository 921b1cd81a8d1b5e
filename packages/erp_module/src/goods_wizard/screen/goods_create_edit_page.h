#pragma once

// The goods wizard: creates a goods step by step (no id) or edits one in tabs. It owns its bloc,
// asks before a change of structure and before unsaved changes are left, and runs the save.

#include "core_base/src/base/stream.h"
#include "core_module/src/router/pop_guard.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_event.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"
#include "erp_module/src/goods_wizard/widget/step_content.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedWidget;
class QHBoxLayout;

namespace core_module {
class ErrorRetryWidget;
}

namespace erp_module {

class GoodsCreateEditBloc;
class StepHeader;

class GoodsCreateEditPage : public QWidget, public core_module::PopGuardedPage {
    Q_OBJECT
public:
    explicit GoodsCreateEditPage(std::optional<int64_t> goodsId, QWidget* parent = nullptr);
    ~GoodsCreateEditPage() override;

    // A system back: through at once when nothing would be lost; otherwise the discard question
    // (not while a save runs).
    bool allowsSystemPop() override;

    GoodsCreateEditBloc* bloc() const { return bloc_.get(); }
    bool isEditMode() const { return goodsId_.has_value(); }
    bool isSaving() const { return isSaving_; }
    StepHeader* header() const { return header_; }
    StepContent* content() const { return content_; }
    QWidget* backButton() const { return back_; }
    QWidget* previousButton() const { return previous_; }
    // Next, or Save on the last step and in edit mode.
    QWidget* primaryButton() const { return primary_; }
    QWidget* bottomBar() const { return bar_; }

    // The app bar's back: the discard question when something was changed, also during a save.
    void back();
    void next();
    void previous();
    void save();

private:
    void render(const GoodsCreateEditState& state);
    void renderBar(const GoodsCreateEditState& state);
    StepContentCallbacks callbacks();
    void send(GoodsCreateEditEvent event);
    // The event after the structure question when `ask` holds; at once otherwise.
    void sendAfterQuestion(bool ask, GoodsCreateEditEvent event);
    static QCoro::Task<> askThenSend(QPointer<GoodsCreateEditPage> page,
                                     std::shared_ptr<GoodsCreateEditBloc> bloc, GoodsCreateEditEvent event);
    static QCoro::Task<> confirmDiscard(QPointer<GoodsCreateEditPage> page);
    static QCoro::Task<> runSave(QPointer<GoodsCreateEditPage> page);
    // Closes the page itself, past the guard.
    static QCoro::Task<> leave(QPointer<GoodsCreateEditPage> page, std::optional<int64_t> detailId);

    std::optional<int64_t> goodsId_;
    std::shared_ptr<GoodsCreateEditBloc> bloc_;
    core_module::StreamSubscription states_;
    bool allowPop_ = false;
    bool isDiscardDialogShowing_ = false;
    bool isSaving_ = false;

    QWidget* back_;
    QStackedWidget* body_;
    QWidget* loading_;
    core_module::ErrorRetryWidget* failure_;
    QWidget* form_;
    StepHeader* header_;
    QScrollArea* scroller_;
    StepContent* content_;
    QWidget* bar_;
    QHBoxLayout* barRow_;
    QWidget* previous_ = nullptr;
    QWidget* primary_ = nullptr;
    QString barShape_;
};

}  // namespace erp_module
