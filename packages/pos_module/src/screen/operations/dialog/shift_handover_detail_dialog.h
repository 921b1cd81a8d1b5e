#pragma once

#include "core_module/src/base/base_page_state.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QStackedWidget;

namespace core_module {
class PavuTable;
}

namespace pos_module {

class ShiftHandoverBloc;
class EmptyPage;
struct ShiftHandoverState;

// The retail orders or the refunds of one shift with their total, shown only while the bloc's
// part of that kind carries this dialog's own request key.
class ShiftHandoverDetailDialog : public QWidget, public core_module::AutoDisposeMixin {
    Q_OBJECT
public:
    struct Params {
        std::shared_ptr<ShiftHandoverBloc> bloc;
        QString title;
        std::string handoverId;
        std::string requestKey;
        bool isRetailOrder = true;
    };

    explicit ShiftHandoverDetailDialog(Params params, QWidget* parent = nullptr);
    ~ShiftHandoverDetailDialog() override;

    bool isLoading() const;
    bool showsEmptyPage() const;
    QString subtitle() const;
    QString totalText() const;
    core_module::PavuTable* table() const { return table_; }

private:
    void render(const ShiftHandoverState& state);

    Params params_;
    QLabel* subtitle_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QStackedWidget* lines_ = nullptr;
    core_module::PavuTable* table_ = nullptr;
    EmptyPage* empty_ = nullptr;
    QLabel* total_ = nullptr;
};

// The current response of the dialog's kind, or none while it is not (yet) this dialog's.
struct ShiftDetailLines {
    bool loading = true;
    QList<QVariantMap> rows;
    std::vector<std::string> amounts;
};
ShiftDetailLines shiftDetailLines(const ShiftHandoverState& state, const std::string& requestKey,
                                  bool isRetailOrder);
// The number of the shift `handoverId` names, from the current shift or the records; else the id.
QString shiftDetailSubtitle(const ShiftHandoverState& state, const std::string& handoverId);
// The sum of the amounts at the currency's digits.
std::string shiftDetailTotal(const std::vector<std::string>& amounts);

QCoro::Task<> showShiftHandoverDetailDialog(ShiftHandoverDetailDialog::Params params);

}  // namespace pos_module
