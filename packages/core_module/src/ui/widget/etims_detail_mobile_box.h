#pragma once

#include <QMargins>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core_module {

class TWElevatedButton;

// What the eTIMS box shows of the authority's record; each side fills it from its own record.
struct EtimsBoxRecord {
    std::optional<std::string> serialNumber;
    std::optional<std::string> invoiceNumber;
    std::optional<std::string> dateTime;  // the sale's, or the credit note's for a refund
    std::optional<std::string> internalData;
    std::optional<std::string> receiptSignature;
};

// "eTIMS Details" of a sale or sales document: by its push status, not pushed (1), completed (2, with
// the SCU tag and the authority's data), failed (3, with the reason) or pending (any other, none too).
// It only shows what it is given; missing values read "--".
class EtimsDetailMobileBox : public QWidget {
    Q_OBJECT
public:
    enum class View { notPushed, completed, failed, pending };

    struct Params {
        std::optional<int64_t> status;
        std::optional<EtimsBoxRecord> record;
        std::optional<std::string> failRemark;
        QMargins margin;
        // The status texts; default: the order's.
        std::optional<QString> notPushedText;
        std::optional<QString> successText;
        std::optional<QString> pendingText;
        // When set, not pushed and failed offer "Push to eTIMS".
        std::function<void()> onPush;
        // Pending shows the tag and the data even without a record (an order's detail); else only
        // with one.
        bool pendingAlwaysShowsDetails = false;
        std::optional<int> maxWidth;
    };

    explicit EtimsDetailMobileBox(Params params, QWidget* parent = nullptr);

    static View viewOf(std::optional<int64_t> status);

    View view() const { return view_; }
    // The status block's text under the chip.
    const QString& message() const { return message_; }
    // "SCU Invoice No: serial/number", empty without the tag.
    const QString& scuTag() const { return scuTag_; }
    // The four rows of the details block, label to value; empty without it.
    const std::vector<std::pair<QString, QString>>& details() const { return details_; }
    // "Failure Reason", a line break and the remark; empty but for a failed push.
    const QString& failure() const { return failure_; }
    // Null without `onPush` or unless not pushed or failed.
    TWElevatedButton* pushButton() const { return push_; }

private:
    QWidget* statusBlock(const QString& message, QWidget* sign);
    QWidget* scuTagView(bool completed);
    QWidget* detailsBlock(bool emptyIsMissing);
    QWidget* failurePanel();
    QWidget* pushButtonView();

    Params params_;
    View view_ = View::pending;
    TWElevatedButton* push_ = nullptr;
    QString message_;
    QString scuTag_;
    QString failure_;
    std::vector<std::pair<QString, QString>> details_;
};

}  // namespace core_module
