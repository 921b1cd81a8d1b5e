#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_online_amount_desk_cell.h"
#include "pos_module/src/ui/pop_or_navigate.h"
#include "pos_module/src/ui/send_or_add.h"
#include "service_module/src/pos/open_store_payment.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace core_module {
class TextEditingController;
class NumberKeyPad;
}  // namespace core_module

namespace service_module {
struct OpenStorePayment;
}

namespace pos_module {

class CustomExpansionTile;
class ExpansionController;
class PaymentCell;

// The frame the wide payment screens share: a white card with the back chip on the left, a
// fixed-width column with the store's methods over a collapsible number pad on the right, and the
// online line's cell with the customer number it owns (the pad types into it while it has focus).
// Ctrl+Enter confirms from anywhere in it, before any shortcut of the window; Enter does where no
// control takes it itself (an amount being typed), as the pad's Confirm while that one is enabled.
class PaymentDeskFrame : public QWidget {
public:
    ~PaymentDeskFrame() override;

    // The pad's keys, as each screen takes them.
    virtual void pressPadKey(const QString& key) = 0;  // a digit or "."
    virtual void pressPadDelete() = 0;
    virtual void pressQuickAmount(const QString& amount) = 0;
    virtual void confirm() = 0;

    // What the frame shows, for checks.
    QWidget* backChip() const { return backChip_; }
    PaymentEditOnlineAmountDeskCell* onlineCell() const { return onlineCell_; }
    const std::vector<PaymentCell*>& methodCells() const { return methodCells_; }
    core_module::NumberKeyPad* numberPad() const { return pad_; }
    bool confirmEnabled() const { return confirmEnabled_; }
    ExpansionController* keyboardController() const { return keyboardCtrl_; }
    CustomExpansionTile* padPanel() const { return padPanel_; }
    core_module::TextEditingController* onlineNumberController() const { return onlineNumber_; }
    // The amount cell shown for the method, or null.
    PaymentEditAmountDeskCell* amountCell(qint64 methodId) const;

protected:
    bool event(QEvent* event) override;

    struct Card {
        QWidget* widget;
        QVBoxLayout* column;
    };
    // How the pad panel's "Expand"/"Collapse" bar looks.
    struct PadBar {
        bool white = true;  // a white box, else no background of its own
        bool arrowUpWhenClosed = false;
    };

    PaymentDeskFrame(const QString& objectName, QWidget* parent);

    // Shows the bloc's state now and each later one.
    template <class Layout, class Bloc>
    void followStates(Layout* layout, Bloc& bloc) {
        layout->render(bloc.state());
        QPointer<Layout> self(layout);
        states_ = bloc.stream().listen([self](const auto& state) {
            if (self) self->render(state);
        });
    }

    // The card and the right column side by side; the card takes the room left.
    void placeColumns(QWidget* card, QWidget* rightColumn);
    // The white card with the back chip at its top.
    Card buildCard(std::function<void()> onBack);
    // The body, scrolling, at most maxWidth wide and centred, as the card column's last row.
    QScrollArea* addCentredScroll(const Card& card, QWidget* body, int maxWidth);
    // The box's column with the methods' scroll on top, taking the room; the box shows through the
    // methods unless they keep the scroll area's own fill.
    QVBoxLayout* addMethodsColumn(QWidget* box, bool boxShowsThrough = true);
    QWidget* buildPadPanel(PadBar bar);

    // A new pad when there is none or the confirm key's state changes; true when it is new.
    bool showPad(bool confirmEnabled, std::function<void()> onBack);
    // The pad stays open while there are lines to type into.
    void followPadPanel(bool hasLines);
    // One method cell per store method, rebuilt when their number changes.
    void renderMethodCells(const std::vector<service_module::OpenStorePayment>& methods,
                           std::optional<qint64> selectedId, bool connectedNetwork,
                           const std::function<void(const service_module::OpenStorePayment&)>& onTap);

    // The online line's cell, kept while its method stays (so the number and the popup survive new
    // states); true when it is new.
    bool showOnlineCell(const service_module::OpenStorePayment& method,
                        PaymentEditOnlineAmountDeskCell::Params params);
    // The online line's cell params: the line, the frame's customer number, the country with how a
    // new one is told, and the given country selector (else the user module's).
    PaymentEditOnlineAmountDeskCell::Params onlineLineParams(
        PaymentLine line, std::optional<service_module::OpenCountry> country,
        std::function<void(const service_module::OpenCountry&)> onCountryChanged,
        CountrySelectorPage countrySelectorPage) const;
    void dropOnlineCell();
    // A line's amount cell for the state being shown: the one shown before for its method, updated
    // (so the field the cashier types in stays), else a new one.
    PaymentEditAmountDeskCell* keepAmountCell(qint64 methodId, PaymentEditAmountDeskCell::Params params);
    // After the state's lines: the cells no line kept go.
    void dropUnkeptAmountCells();
    bool numberHasFocus() const;
    // The key ("" is delete) applied to the customer number, the cursor at its end.
    void typeIntoNumber(const QString& key);

    core_module::TextEditingController* onlineNumber_;
    ExpansionController* keyboardCtrl_;
    QWidget* backChip_ = nullptr;
    PaymentEditOnlineAmountDeskCell* onlineCell_ = nullptr;
    std::optional<service_module::OpenStorePayment> onlineMethod_;
    QVBoxLayout* methodColumn_ = nullptr;
    std::vector<PaymentCell*> methodCells_;
    QVBoxLayout* padSlot_ = nullptr;
    core_module::NumberKeyPad* pad_ = nullptr;
    bool confirmEnabled_ = false;
    CustomExpansionTile* padPanel_ = nullptr;

private:
    core_module::StreamSubscription states_;
    std::map<qint64, PaymentEditAmountDeskCell*> amountCells_;
    std::map<qint64, PaymentEditAmountDeskCell*> keptCells_;
};

// A column of the payment screens: no margins, 10 between rows, a stretch under them.
QVBoxLayout* paymentDeskColumn(QWidget* body);

// Empties the column for a new state: the widgets built for the last one (`transient`) go.
void clearPaymentColumn(QVBoxLayout* column, QList<QWidget*>& transient);

// The widgets of the column, top to bottom.
QList<QWidget*> widgetsOf(const QVBoxLayout* column);

// The red "Please select payment method" notice over the lines while there are none.
QWidget* selectPaymentMethodNotice();

// The given country selector, else the user module's popup.
CountrySelectorPage countrySelectorOrUsers(CountrySelectorPage given);

}  // namespace pos_module
