#pragma once

#include "core_base/src/base/stream.h"
#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route_args.h"
#include "pos_module/src/screen/refund/refund_serial.h"
#include "pos_module/src/screen/refund/refund_serial_cubits.h"
#include "pos_module/src/ui/width_layouts_page.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QVBoxLayout;

namespace core_module {
class PavuSearchBar;
class PavuCheckbox;
}  // namespace core_module
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

using RefundSerialsConfirm = std::function<void(std::vector<RefundSerial>)>;

// The arguments of "RefundSerialSelectorRoute"; the default object has no list and no callback.
struct RefundSerialSelectorRouteArgs : core_module::NamedRouteArgs<"RefundSerialSelectorRouteArgs", true> {
    RefundSerialsConfirm onConfirm;  // receives the whole list, ticked and unticked
    std::optional<std::vector<RefundSerial>> serial;
    QString toString() const override;
};

inline constexpr const char* kRefundSerialSelectorRouteName = "RefundSerialSelectorRoute";

struct RefundSerialSelectorSearchEvent {
    QString text;
};
struct RefundRefundSerialSelectedEvent {
    RefundSerial serial;  // the tapped row's entry
};
using RefundRefundSerialSelectorEvent =
    std::variant<RefundSerialSelectorSearchEvent, RefundRefundSerialSelectedEvent>;

// The serial numbers offered on the narrow selector and the search over them. A bloc, despite its
// name. A tap turns every entry of the tapped number to the opposite of the tapped entry's tick,
// in the full list too, so ticks outlive the search.
class PosRefundSerialSelectCubit
    : public core_module::BaseBloc<RefundRefundSerialSelectorEvent, PosRefundSerialSelectState> {
public:
    explicit PosRefundSerialSelectCubit(std::optional<std::vector<RefundSerial>> serials);
    ~PosRefundSerialSelectCubit() override;

private:
    void onSearch(const RefundSerialSelectorSearchEvent& event);
    void onSelected(const RefundRefundSerialSelectedEvent& event);
    // The entries of the full list whose number holds the query, ignoring case.
    std::optional<std::vector<RefundSerial>> shown(const std::optional<std::vector<RefundSerial>>& all) const;

    QString query_;
};

// The phone layout of the selector: the search bar with its scan button, the table of numbers
// with their ticks, and Confirm.
class PosRefundSerialSelectMobile : public QWidget {
    Q_OBJECT
public:
    PosRefundSerialSelectMobile(PosRefundSerialSelectCubit& cubit, std::function<void()> onConfirm,
                                QWidget* parent = nullptr);
    ~PosRefundSerialSelectMobile() override;

    core_module::PavuSearchBar* searchBar() const { return search_; }
    const std::vector<zu_devora_zar::SingleGestureDetector*>& rows() const { return rows_; }
    const std::vector<core_module::PavuCheckbox*>& rowBoxes() const { return boxes_; }
    // The "No Product" view; none while there is a list.
    QWidget* emptyView() const { return empty_; }
    QWidget* confirmButton() const { return confirm_; }

private:
    void render(const PosRefundSerialSelectState& state);
    QWidget* buildRow(const RefundSerial& serial, int index, bool last);

    PosRefundSerialSelectCubit& cubit_;
    core_module::PavuSearchBar* search_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    std::vector<QWidget*> shownWidgets_;
    std::vector<zu_devora_zar::SingleGestureDetector*> rows_;
    std::vector<core_module::PavuCheckbox*> boxes_;
    QWidget* empty_ = nullptr;
    QWidget* confirm_ = nullptr;
    core_module::StreamSubscription states_;
};

// The page of "RefundSerialSelectorRoute": a phone layout only; a wide window shows an empty box.
// Confirm hands the whole list to onConfirm and closes the page; an empty list stays with a toast.
class RefundSerialSelectorPage : public WidthLayoutsPage<QWidget, PosRefundSerialSelectMobile, QWidget> {
    Q_OBJECT
public:
    RefundSerialSelectorPage(std::optional<std::vector<RefundSerial>> serial, RefundSerialsConfirm onConfirm,
                             QWidget* parent = nullptr);
    ~RefundSerialSelectorPage() override;

    PosRefundSerialSelectCubit& cubit() const { return *cubit_; }

private:
    void confirm();

    RefundSerialsConfirm onConfirm_;
    std::unique_ptr<PosRefundSerialSelectCubit> cubit_;
};

// The "RefundSerialSelectorRoute" row of the POS route table.
core_module::RouteDeclaration refundSerialSelectorRouteDeclaration();

}  // namespace pos_module
