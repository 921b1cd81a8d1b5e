#pragma once

#include "core_module/src/base/base_page_state.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QStackedWidget;

namespace core_module {
class PavuTable;
}

namespace pos_module {

class ShiftHandoverBloc;
struct ShiftHandoverRecord;
struct ShiftHandoverRecordDetailState;
struct ShiftHandoverState;

// One shift's report: its basic information, cash figures and first payment lines, shown only
// while the bloc's record part carries this dialog's own request key.
class ShiftHandoverReportDialog : public QWidget, public core_module::AutoDisposeMixin {
    Q_OBJECT
public:
    static constexpr int kMaxPaymentRows = 6;
    // (handover id, payment method)
    using ShowDetails = std::function<void(const std::string&, const std::string&)>;

    struct Params {
        std::shared_ptr<ShiftHandoverBloc> bloc;
        std::string handoverId;
        std::string requestKey;
        ShowDetails onShowOrderDetails;
        ShowDetails onShowRefundDetails;
    };

    explicit ShiftHandoverReportDialog(Params params, QWidget* parent = nullptr);
    ~ShiftHandoverReportDialog() override;

    bool showsRecord() const;
    core_module::PavuTable* paymentTable() const { return table_; }
    QString cellText(const QString& label) const;

private:
    void render(const ShiftHandoverState& state);
    void showRecord(const ShiftHandoverRecord& record);
    QWidget* buildContent();
    void tapDetails(const QVariantMap& row);

    Params params_;
    QStackedWidget* stack_ = nullptr;
    QWidget* content_ = nullptr;
    core_module::PavuTable* table_ = nullptr;
    std::vector<std::pair<QString, QLabel*>> cells_;
    std::string shownId_;
};

// Whether the record part answers this very request of this shift.
bool shiftReportShowsRecord(const ShiftHandoverRecordDetailState& detail, const std::string& requestKey,
                            const std::string& handoverId);
// The rows of the report's payment table: the record's first six payment lines.
QList<QVariantMap> shiftReportPaymentRows(const ShiftHandoverRecord& record);

QCoro::Task<> showShiftHandoverReportDialog(ShiftHandoverReportDialog::Params params);

}  // namespace pos_module
