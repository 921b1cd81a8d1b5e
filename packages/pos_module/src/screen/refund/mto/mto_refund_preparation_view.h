#pragma once

#include "pos_module/src/screen/refund/mto/mto_refund_preparation.h"

#include <QWidget>

#include <functional>
#include <map>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace pos_module {

class FooterButton;
class MtoLineCard;

// The screen on which the cashier answers the made-to-order draft: a guidance panel, one card per
// line (Prepared / Not prepared for a refund quantity of exactly 1, a stepper otherwise), the
// summary and the footer. It owns the current draft and hands it to its host; it never closes
// itself. Its parts are named by the keys the host and tests look for ("mto-preparation-continue",
// "mto-prepared-input-<line id>" ...).
class MtoRefundPreparationView : public QWidget {
    Q_OBJECT
public:
    using DraftCallback = std::function<void(const MtoRefundPreparationDraft&)>;
    struct Params {
        MtoRefundPreparationDraft draft;
        bool fullPage = false;
        DraftCallback onChanged;  // the page host's
        DraftCallback onCancel;
        DraftCallback onContinue;
    };

    explicit MtoRefundPreparationView(Params params, QWidget* parent = nullptr);
    ~MtoRefundPreparationView() override;

    const MtoRefundPreparationDraft& draft() const { return draft_; }
    // A draft from the host replaces the current one.
    void setDraft(MtoRefundPreparationDraft draft);
    // An answer for one line: the new draft is drawn and reported.
    void answer(int64_t lineId, std::optional<core_module::QuantityElement> prepared);

    QScrollArea* list() const { return list_; }

private:
    void buildList();
    void render();
    void renderSummary();
    void renderFooter();

    Params params_;
    MtoRefundPreparationDraft draft_;
    QScrollArea* list_ = nullptr;
    QVBoxLayout* summarySlot_ = nullptr;
    QWidget* summary_ = nullptr;
    QVBoxLayout* footerSlot_ = nullptr;
    FooterButton* continue_ = nullptr;
    bool continueEnabled_ = false;
    std::map<int64_t, MtoLineCard*> cards_;
};

}  // namespace pos_module
