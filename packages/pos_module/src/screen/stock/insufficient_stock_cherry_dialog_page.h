#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "pos_module/src/screen/stock/stock_order_type.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QScrollArea;

namespace data_module {
struct StockCherryEntity;
struct StockCherryReservedStockDocList;
}  // namespace data_module

namespace pos_module {

class LinkedRichText;

// Whether a checked row stops the sale: other documents reserve it, or more is asked than is available.
bool isShortStockCherry(const data_module::StockCherryEntity& row);

// One document that holds the goods in reserve.
struct InsufficientStockCherryReservedDocViewModel {
    int64_t documentId = 0;
    std::string documentNo;  // "--" when the document has none
    std::string type;        // the type code as received
    StockOrderType orderType = StockOrderType::unknown;

    static InsufficientStockCherryReservedDocViewModel from(
        const data_module::StockCherryReservedStockDocList& doc);
    bool operator==(const InsufficientStockCherryReservedDocViewModel&) const = default;
};

// One goods that stops the sale, with the documents reserving it.
struct InsufficientStockCherryGoodsViewModel {
    std::string goodsName;
    std::string specName;
    core_module::QuantityElement reqNums;
    core_module::QuantityElement availableStockCount;
    std::vector<InsufficientStockCherryReservedDocViewModel> reservedDocs;

    static InsufficientStockCherryGoodsViewModel from(const data_module::StockCherryEntity& row);
    // The goods name, with " - " and the specification when there is one.
    QString title() const;
    bool isShort() const { return reqNums > availableStockCount; }
    bool operator==(const InsufficientStockCherryGoodsViewModel&) const = default;
};

// The caption of one goods: the documents that reserve it (each type and bracketed number a tappable
// part) and, when short, what is available against what was asked.
class InsufficientStockCherryCaptionRichText : public QWidget {
    Q_OBJECT
public:
    using Jump = std::function<void(const InsufficientStockCherryReservedDocViewModel&)>;

    InsufficientStockCherryCaptionRichText(
        core_module::QuantityElement reqNums, core_module::QuantityElement availableStockCount,
        std::vector<InsufficientStockCherryReservedDocViewModel> reservedDocs, Jump jump, qreal fontSize,
        QWidget* parent = nullptr);

    // Null when the goods has no reserving document, or is not short.
    LinkedRichText* reservedCaption() const { return reserved_; }
    QWidget* availableCaption() const { return available_; }
    // What a tap on a part of the reserved caption does.
    void tapPart(const QString& part);

private:
    std::vector<InsufficientStockCherryReservedDocViewModel> reservedDocs_;
    Jump jump_;
    LinkedRichText* reserved_ = nullptr;
    QWidget* available_ = nullptr;
};

// "Insufficient stock, order not allowed": one card per goods that stops the sale. It only informs,
// and the checkout ends when it closes; opening a reserving document leaves it open.
class InsufficientStockCherryDialogPage : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 451;
    static constexpr double kCardsHeightShare = 0.45;

    explicit InsufficientStockCherryDialogPage(const std::vector<data_module::StockCherryEntity>& rows,
                                               QWidget* parent = nullptr);

    int shownRows() const { return static_cast<int>(viewModels_.size()); }
    const std::vector<InsufficientStockCherryGoodsViewModel>& viewModels() const { return viewModels_; }
    QScrollArea* cardList() const { return cards_; }
    QWidget* footerCloseButton() const { return close_; }
    std::vector<InsufficientStockCherryCaptionRichText*> captions() const;

    void executeClose();
    void executeJumpToReservedDoc(const InsufficientStockCherryReservedDocViewModel& doc);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildCard(const InsufficientStockCherryGoodsViewModel& goods);
    void fitCardList();

    std::vector<InsufficientStockCherryGoodsViewModel> viewModels_;
    QScrollArea* cards_ = nullptr;
    QWidget* close_ = nullptr;
};

// Shows the dialog through the navigator; completes when it closes.
QCoro::Task<> showInsufficientStockCherryDialog(std::vector<data_module::StockCherryEntity> rows);

}  // namespace pos_module
