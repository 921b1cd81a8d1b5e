#pragma once

#include "core_module/src/base/base_page_state.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core_module {
class PavuSearchBar;
class PavuInfiniteListView;
}  // namespace core_module

namespace data_module {
struct OrderChannelRecordEntity;
}

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

class OrderVerificationBloc;
enum class OrderChannelStatus;
struct OrderVerificationState;

// One channel order as a card: numbers, status pill, customer, date, amount and source. A tap views
// the order; "Verify" (pending orders, for a user who may verify) opens it for verification.
class OrderVerificationCell : public QWidget {
    Q_OBJECT
public:
    OrderVerificationCell(const data_module::OrderChannelRecordEntity& record, bool canVerify,
                          std::function<void(bool canEditor)> onOpen, QWidget* parent = nullptr);

    zu_devora_zar::SingleGestureDetector* tapArea() const { return tap_; }
    // Null unless the order can be verified here.
    QWidget* verifyButton() const { return verify_; }
    const QStringList& texts() const { return texts_; }

private:
    zu_devora_zar::SingleGestureDetector* tap_ = nullptr;
    QWidget* verify_ = nullptr;
    QStringList texts_;
};

// The endless card list of the bloc's loaded pages: pull to refresh, more pages near the end.
class OrderVerificationListView : public QWidget, public core_module::AutoDisposeMixin {
    Q_OBJECT
public:
    explicit OrderVerificationListView(OrderVerificationBloc& bloc, QWidget* parent = nullptr);
    ~OrderVerificationListView() override;

    core_module::PavuInfiniteListView* list() const { return list_; }
    // The card shown at `index`, null when not built.
    OrderVerificationCell* cellAt(int index) const;

private:
    void render(const OrderVerificationState& state);
    QWidget* buildCell(int index);

    OrderVerificationBloc& bloc_;
    core_module::PavuInfiniteListView* list_ = nullptr;
    std::vector<std::string> shownRecords_;               // as JSON text
    std::vector<QPointer<OrderVerificationCell>> cells_;  // by index, as built
};

// The channel orders in a narrow window: the search bar sets the search text and searches, the status
// chips filter, and the card list below.
class OrderVerificationListMobileLayout : public QWidget, public core_module::AutoDisposeMixin {
    Q_OBJECT
public:
    explicit OrderVerificationListMobileLayout(OrderVerificationBloc& bloc, QWidget* parent = nullptr);
    ~OrderVerificationListMobileLayout() override;

    core_module::PavuSearchBar* searchBar() const { return search_; }
    OrderVerificationListView* listView() const { return list_; }
    // The chip of a status, null for none.
    QWidget* statusChip(OrderChannelStatus status) const;

private:
    void onSearchText(const QString& text);
    void renderChips(std::optional<OrderChannelStatus> chosen);

    OrderVerificationBloc& bloc_;
    core_module::PavuSearchBar* search_ = nullptr;
    std::vector<std::pair<OrderChannelStatus, QWidget*>> chips_;
    std::optional<OrderChannelStatus> shownStatus_;
    bool chipsShown_ = false;
    OrderVerificationListView* list_ = nullptr;
};

}  // namespace pos_module
