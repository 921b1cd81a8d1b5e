#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace pos_module {

class ShiftHandoverBloc;
struct ShiftHandoverFilter;
struct ShiftHandoverState;

// The past shifts: the number and cashier fields (a search 350 ms after the last key), the table
// with a "View" link per row and the page buttons.
class ShiftHandoverHistoryTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 350;

    ShiftHandoverHistoryTab(std::shared_ptr<ShiftHandoverBloc> bloc,
                            std::function<void(const std::string&)> onViewRecord, QWidget* parent = nullptr);

    void render(const ShiftHandoverState& state);

    QLineEdit* keywordField() const { return keyword_; }
    QLineEdit* cashierField() const { return cashier_; }
    QTableWidget* table() const { return table_; }
    QTimer* searchTimer() const { return searchTimer_; }
    QPushButton* nextPageButton() const { return next_; }
    QPushButton* previousPageButton() const { return previous_; }

private:
    void onFieldEdited();

    std::shared_ptr<ShiftHandoverBloc> bloc_;
    std::function<void(const std::string&)> onViewRecord_;
    QLineEdit* keyword_ = nullptr;
    QLineEdit* cashier_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QTimer* searchTimer_ = nullptr;
};

}  // namespace pos_module
