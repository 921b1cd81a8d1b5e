#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/order_verification/order_verification_detail_bloc.h"

#include <cstdint>
#include <memory>

class QVBoxLayout;
class QStackedLayout;
class QHBoxLayout;

namespace core_module {
class PageRouteInfo;
class PavuInputField;
class TableViewPro;
}  // namespace core_module

namespace pos_module {

// The verification dialog of one channel order: two information blocks, the goods grid, the code
// and notes (or their read-only values) and the buttons, kept 200 from the window's sides and 100
// from its top and bottom (8 all round in a narrow window).
class OrderVerificationDetailPage : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr int kInsetX = 200;
    static constexpr int kInsetY = 100;
    // Narrower than this the box keeps only kNarrowInset from the window's edges.
    static constexpr int kNarrowWidth = 600;
    static constexpr int kNarrowInset = 8;
    static constexpr int kCodeWidth = 215;
    static constexpr int kCodeMaxLength = 50;
    static constexpr int kNoteMaxLength = 200;

    struct Params {
        int64_t id = 0;
        bool canEditor = false;
        OrderVerificationDetailActions actions;
    };

    explicit OrderVerificationDetailPage(Params params, QWidget* parent = nullptr);
    ~OrderVerificationDetailPage() override;

    // As a dialog over the root navigator; completes when it has closed.
    static QCoro::Task<> open(int64_t id, bool canEditor);

    // Entry widths of the two information blocks for the available width.
    static qreal basicEntryWidth(qreal available) { return (available - 42) / 3; }
    static qreal customerEntryWidth(qreal available) { return (available - 52) / 4; }
    // The goods grid's height for a number of lines.
    static int gridHeight(int lines);

    OrderVerificationDetailBloc& bloc() const { return *bloc_; }
    QWidget* box() const { return box_; }
    core_module::TableViewPro* table() const { return table_; }
    QWidget* tableBox() const { return tableBox_; }
    core_module::PavuInputField* codeField() const { return codeField_; }
    core_module::PavuInputField* noteField() const { return noteField_; }
    // The width the body's blocks share.
    qreal availableWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render(const OrderVerificationDetailState& state);
    QWidget* buildBody(const OrderVerificationDetailState& state);
    QWidget* buildGridMessage(const QString& title, std::optional<int64_t> status, qreal entryWidth,
                              bool tooltips, const std::vector<OrderVerificationGridData>& entries);
    QWidget* buildCodeAndNotes(const OrderVerificationDetailState& state);
    QWidget* buildButtons();
    void openRow(int rowIdx);
    void leave();

    std::unique_ptr<OrderVerificationDetailBloc> bloc_;
    core_module::StreamSubscription states_;
    QWidget* box_ = nullptr;
    QStackedLayout* bodyStack_ = nullptr;
    QWidget* body_ = nullptr;
    core_module::TableViewPro* table_ = nullptr;
    QWidget* tableBox_ = nullptr;
    core_module::PavuInputField* codeField_ = nullptr;
    core_module::PavuInputField* noteField_ = nullptr;
    bool builtLoaded_ = false;
};

QWidget* buildOrderVerificationDetailRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
