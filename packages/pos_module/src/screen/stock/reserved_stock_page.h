#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"
#include "pos_module/src/ui/window_layouts_page.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace core_module {
struct PavuImagePreview2;
class PavuInfiniteListView;
class TextView;
}  // namespace core_module

namespace pos_module {

class ReservedStockBloc;
struct ReservedStockParameter;
struct ReservedStockState;
struct ReservedStockViewModel;

using ReservedStockJump = std::function<void(const ReservedStockViewModel&)>;

// A reservation's document number: a link in the theme colour for the documents that open, plain
// text otherwise, followed by the sales-channel badge where it applies.
QWidget* reservedStockDocumentNoCell(const ReservedStockViewModel& row, ReservedStockJump jump,
                                     Qt::Alignment alignment = Qt::AlignLeft);
// The small blue badge naming the partner sales channel.
QWidget* salesChannelBadge();

// The dialog of the wide window: goods name, a fixed-height table of the reservations and Close.
class ReservedStockDeskLayout : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 930;
    static constexpr int kTableHeight = 400;
    static constexpr int kRowHeight = 40;

    ReservedStockDeskLayout(ReservedStockBloc& bloc, ReservedStockJump jump, QWidget* parent = nullptr);
    ~ReservedStockDeskLayout() override;

    void render(const ReservedStockState& state);
    // The rows shown, and the line under the table saying how many of how many are listed.
    int rowCount() const;
    QWidget* rowAt(int index) const;
    bool isShowingLoading() const;
    QString listedNotice() const;

private:
    QWidget* buildRow(const ReservedStockViewModel& row, int index);

    ReservedStockBloc& bloc_;
    ReservedStockJump jump_;
    QStackedWidget* table_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    std::vector<QWidget*> rowWidgets_;
    core_module::TextView* notice_ = nullptr;
    core_module::StreamSubscription states_;
};

// The narrow window: a bottom sheet with the goods card over the endless list of reservations.
class ReservedStockMobileLayout : public QWidget {
    Q_OBJECT
public:
    ReservedStockMobileLayout(ReservedStockBloc& bloc, ReservedStockJump jump, QWidget* parent = nullptr);
    ~ReservedStockMobileLayout() override;

    void render(const ReservedStockState& state);
    core_module::PavuInfiniteListView* list() const { return list_; }
    QWidget* thumbnail() const { return thumbnail_; }
    QWidget* card(int index) const;

private:
    QWidget* buildCard(int index);

    ReservedStockBloc& bloc_;
    ReservedStockJump jump_;
    core_module::PavuInfiniteListView* list_ = nullptr;
    QWidget* thumbnail_ = nullptr;
    std::vector<ReservedStockViewModel> items_;
    std::vector<QPointer<QWidget>> cards_;
    core_module::StreamSubscription states_;
};

// The reserved-stock window of one goods specification; owns its bloc for as long as it is shown.
class ReservedStockPage
    : public WindowLayoutsPage<ReservedStockBloc, ReservedStockMobileLayout, ReservedStockDeskLayout> {
    Q_OBJECT
public:
    explicit ReservedStockPage(ReservedStockParameter parameter, QWidget* parent = nullptr);
    ~ReservedStockPage() override;

    // Opens the reserving document above this window.
    void jumpToOrderDetail(const ReservedStockViewModel& row);
};

// The reserved-stock window as a dialog; completes when it closes.
QCoro::Task<> showReservedStockDialog(ReservedStockParameter parameter);
// The boxed image preview as a dialog over a black barrier at 54 %.
void showImagePreviewDialog(const core_module::PavuImagePreview2& preview);

}  // namespace pos_module
