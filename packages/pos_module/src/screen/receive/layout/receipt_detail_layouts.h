#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/receive/bloc/receipt_detail_bloc.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QPlainTextEdit;
class QStackedLayout;
class QVBoxLayout;

namespace core_module {
class TextEditingController;
}

namespace pos_module {

class ReceiptGoodsCell;
class ReceiptStatusProgress;
class ReceiptTableView;

// The receiving pages' serial entry of a line: the dialog, started with the line's received
// numbers (its shipped ones before any), and the numbers given to the bloc.
void enterReceiptSerials(ReceiptDetailBloc& bloc, const ReceiptGoodsInfo& line);

// The remark box: five lines, at most 150 characters, bound to the bloc's remark text.
class ReceiptRemarkField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 150;
    explicit ReceiptRemarkField(core_module::TextEditingController* controller, QWidget* parent = nullptr);
    QPlainTextEdit* field() const { return field_; }

private:
    QPlainTextEdit* field_ = nullptr;
};

// What the four layouts share: the bloc, its state as it comes, and the part shown while it loads.
class ReceiptDetailLayoutBase : public QWidget {
    Q_OBJECT
public:
    ReceiptDetailBloc& bloc() const { return bloc_; }
    bool isLoaded() const;
    bool loadFailed() const;
    QWidget* loadingView() const { return loading_; }
    QWidget* content() const { return content_; }

protected:
    ReceiptDetailLayoutBase(ReceiptDetailBloc& bloc, QWidget* parent);
    ~ReceiptDetailLayoutBase() override;
    // Adds the loading view and the content to `column`, and starts listening to the bloc.
    void placeBody(QVBoxLayout* column, QWidget* content);
    // The content once the order is there (or could not be loaded: the empty order).
    virtual void showOrder(const ReceiptModel& model, const std::vector<ReceiptGoodsInfo>& goods,
                           bool first) = 0;
    virtual void showLoading(bool loading);
    void confirm();

private:
    void render(const ReceiptDetailState& state);

    ReceiptDetailBloc& bloc_;
    QStackedLayout* body_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* content_ = nullptr;
    bool shown_ = false;
    core_module::StreamSubscription states_;
};

// The desktop detail and receiving dialogs, inset 200 from the window's sides and 100 from its top
// and bottom. The receiving one shows Close and Confirm once loaded, and no Confirm after a failed load.
class ReceiptDeskLayout : public ReceiptDetailLayoutBase {
    Q_OBJECT
public:
    static constexpr int kInsetX = 200;
    static constexpr int kInsetY = 100;

    ReceiptDeskLayout(ReceiptDetailBloc& bloc, bool isEdit, QWidget* parent = nullptr);

    bool isEdit() const { return isEdit_; }
    QWidget* box() const { return box_; }
    ReceiptStatusProgress* statusProgress() const { return progress_; }
    QWidget* statusCard() const { return statusCard_; }
    QWidget* headerCard() const { return headerCard_; }
    QWidget* carrierCard() const { return carrierCard_; }
    ReceiptTableView* table() const { return table_; }
    ReceiptRemarkField* remarkField() const { return remark_; }
    QWidget* closeButton() const { return close_; }
    QWidget* confirmButton() const { return confirm_; }

protected:
    void showOrder(const ReceiptModel& model, const std::vector<ReceiptGoodsInfo>& goods,
                   bool first) override;
    void showLoading(bool loading) override;

private:
    void fillHeader(const ReceiptModel& model);

    bool isEdit_;
    QWidget* box_ = nullptr;
    QVBoxLayout* cards_ = nullptr;
    QWidget* statusCard_ = nullptr;
    ReceiptStatusProgress* progress_ = nullptr;
    QWidget* headerCard_ = nullptr;
    QWidget* carrierCard_ = nullptr;
    ReceiptTableView* table_ = nullptr;
    ReceiptRemarkField* remark_ = nullptr;
    QWidget* buttons_ = nullptr;
    QWidget* close_ = nullptr;
    QWidget* confirm_ = nullptr;
};

// The narrow detail and receiving pages: cards in one scrolling column; the receiving page's bottom
// bar (Cancel, Confirm) is there from the start, and Confirm does nothing until the order is loaded.
class ReceiptMobileLayout : public ReceiptDetailLayoutBase {
    Q_OBJECT
public:
    ReceiptMobileLayout(ReceiptDetailBloc& bloc, bool isEdit, QWidget* parent = nullptr);

    const std::vector<ReceiptGoodsCell*>& cells() const { return cells_; }
    ReceiptRemarkField* remarkField() const { return remark_; }
    QWidget* cancelButton() const { return cancel_; }
    QWidget* confirmButton() const { return confirm_; }

protected:
    void showOrder(const ReceiptModel& model, const std::vector<ReceiptGoodsInfo>& goods,
                   bool first) override;

private:
    bool isEdit_;
    QVBoxLayout* column_ = nullptr;
    QWidget* cardsTop_ = nullptr;
    QVBoxLayout* goods_ = nullptr;
    QWidget* cardsBottom_ = nullptr;
    std::vector<ReceiptGoodsCell*> cells_;
    ReceiptRemarkField* remark_ = nullptr;
    QWidget* cancel_ = nullptr;
    QWidget* confirm_ = nullptr;
};

struct ReceiptDetailDeskLayout : ReceiptDeskLayout {
    explicit ReceiptDetailDeskLayout(ReceiptDetailBloc& bloc) : ReceiptDeskLayout(bloc, false) {}
};
struct ReceiptEditDeskLayout : ReceiptDeskLayout {
    explicit ReceiptEditDeskLayout(ReceiptDetailBloc& bloc) : ReceiptDeskLayout(bloc, true) {}
};
struct ReceiptDetailMobileLayout : ReceiptMobileLayout {
    explicit ReceiptDetailMobileLayout(ReceiptDetailBloc& bloc) : ReceiptMobileLayout(bloc, false) {}
};
struct ReceiptEditMobileLayout : ReceiptMobileLayout {
    explicit ReceiptEditMobileLayout(ReceiptDetailBloc& bloc) : ReceiptMobileLayout(bloc, true) {}
};

}  // namespace pos_module
