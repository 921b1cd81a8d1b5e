#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace core_module {
class TextView;
}

namespace pos_module {

// The received serial numbers of one line, typed one a line. Confirm answers the parsed list
// (possibly empty); a list longer than the maximum is refused with a toast and the dialog stays.
class ReceiptInputSerialNumberPage : public QWidget {
    Q_OBJECT
public:
    ReceiptInputSerialNumberPage(const std::vector<std::string>& serials, const QString& goodsName,
                                 std::optional<int> max, QWidget* parent = nullptr);

    // Over the root navigator: the confirmed list, or none when closed without confirming.
    static QCoro::Task<std::optional<std::vector<std::string>>> open(std::vector<std::string> serials,
                                                                     QString goodsName,
                                                                     std::optional<int> max = std::nullopt);

    QPlainTextEdit* textField() const { return text_; }
    int count() const { return count_; }
    QWidget* clearAllButton() const { return clearAll_; }
    QWidget* confirmButton() const { return confirm_; }

    void onConfirm();

private:
    void updateCount();

    std::optional<int> max_;
    QPlainTextEdit* text_ = nullptr;
    core_module::TextView* countText_ = nullptr;
    QWidget* clearAll_ = nullptr;
    QWidget* confirm_ = nullptr;
    int count_ = 0;
};

// The serial numbers of one line in a dialog of one column, odd rows on light grey.
struct ReceiptSerialListPage {
    static void open(std::vector<std::string> serials);
};

// The "Serial No." card listing a line's numbers: as high as up to three lines, then scrolling.
class ReceiptSerialsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLineHeight = 20;
    static constexpr int kVisibleLines = 3;

    explicit ReceiptSerialsView(const std::vector<std::string>& serials, QWidget* parent = nullptr);

    // A popup with the card below `anchor`; it closes on a tap elsewhere.
    static ReceiptSerialsView* popup(QWidget* anchor, const std::vector<std::string>& serials);
};

}  // namespace pos_module
