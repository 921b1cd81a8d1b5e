/*
 * Holds the contract for receiving one transfer order: three exclusive states (loading, loaded
 * with its goods lines, failed with a message), four events and the bloc that takes them. A view
 * sends events and redraws from the state that comes back. The remark is the exception: it lives
 * in a text controller that the bloc owns and the views share.
 */
#pragma once

#include "core_base/src/bloc/bloc.h"
#include "pos_module/src/screen/receive/model/receipt_goods_info.h"
#include "pos_module/src/screen/receive/model/receipt_model.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace core_module {
class TextEditingController;
}

namespace pos_module {

struct ReceiptDetailLoading {
    bool operator==(const ReceiptDetailLoading&) const = default;
};
struct ReceiptDetailDataSource {
    ReceiptModel model;
    std::vector<ReceiptGoodsInfo> goodsList;
    // The lines decide equality and the model takes no part: two states with the same goods
    // compare equal even if their remarks differ.
    bool operator==(const ReceiptDetailDataSource& other) const { return goodsList == other.goodsList; }
};
// The order could not be loaded: nothing can be received from it.
struct ReceiptDetailLoadFailed {
    QString message;
    bool operator==(const ReceiptDetailLoadFailed&) const = default;
};
using ReceiptDetailState =
    std::variant<ReceiptDetailLoading, ReceiptDetailDataSource, ReceiptDetailLoadFailed>;

struct ReceiptDetailInitialEvent {};
struct ReceiptDetailUpdateGoodsInfo {
    ReceiptGoodsInfo goodsInfo;
};
struct ReceiptDetailUpdateSerials {
    // The line as it stood when the serial entry opened; serials is what that entry gave back.
    ReceiptGoodsInfo goodsInfo;
    std::vector<std::string> serials;
};
struct ReceiptDetailReceivedConfirm {
    QString remarkText;
};
using ReceiptDetailEvent = std::variant<ReceiptDetailInitialEvent, ReceiptDetailUpdateGoodsInfo,
                                        ReceiptDetailUpdateSerials, ReceiptDetailReceivedConfirm>;

// One transfer order being viewed or received: its lines, their edits and the receipt.
class ReceiptDetailBloc : public core_module::Bloc<ReceiptDetailEvent, ReceiptDetailState> {
public:
    // Asks whether the difference may be received anyway (the Warning dialog); the screens may
    // replace it, tests answer it themselves.
    using ConfirmDifference = std::function<QCoro::Task<bool>(const QString& goodsNames)>;

    explicit ReceiptDetailBloc(int64_t transferOrderId);
    // Defined out of line because TextEditingController is just declared here, and unique_ptr
    // needs the complete type to delete it.
    ~ReceiptDetailBloc() override;

    int64_t transferOrderId() const { return transferOrderId_; }
    // Stays owned by the bloc and dies with it, so code that waits in a coroutine can hold it
    // through a QPointer to learn whether the bloc still exists.
    core_module::TextEditingController* remarkController() const { return remarkController_.get(); }
    void setConfirmDifference(ConfirmDifference confirm) { confirmDifference_ = std::move(confirm); }

    void close() override;

private:
    QCoro::Task<> initial(const ReceiptDetailInitialEvent& event);
    void onUpdateGoodsInfo(const ReceiptDetailUpdateGoodsInfo& event);
    void onUpdateGoodsSerials(const ReceiptDetailUpdateSerials& event);
    QCoro::Task<> onReceived(const ReceiptDetailReceivedConfirm& event);
    QCoro::Task<bool> differenceMayBeReceived(const std::vector<ReceiptGoodsInfo>& goods);

    int64_t transferOrderId_;
    std::unique_ptr<core_module::TextEditingController> remarkController_;
    ConfirmDifference confirmDifference_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pos_module
