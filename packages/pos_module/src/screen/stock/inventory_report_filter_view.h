#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/stock/pop_category_brand_view.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QHBoxLayout;
class QLabel;

namespace core_module {
class AssetImage;
class CustomPopup;
class PavuInputField;
class TextView;
}  // namespace core_module

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

class InventoryReportBloc;
struct InventoryReportState;

// keyword, start time, end time
using InventoryReportSearchCallback =
    std::function<void(const QString&, const std::optional<QString>&, const std::optional<QString>&)>;

// The bar over the desk report: item text, category and brand pickers, Filter, Export and refresh,
// and a second row with the zero-stock switch.
class InventoryReportFilterView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kItemMaxLength = 250;

    InventoryReportFilterView(InventoryReportBloc& bloc, InventoryReportSearchCallback onSearch,
                              InventoryReportSearchCallback onExport,
                              zq_extensions_kit::DebounceOptions debounce = {}, QWidget* parent = nullptr);
    ~InventoryReportFilterView() override;

    core_module::PavuInputField* itemField() const { return itemField_; }
    QString itemText() const;
    core_module::CustomPopup* categoryPopup() const { return category_.popup; }
    core_module::CustomPopup* brandPopup() const { return brand_.popup; }
    zu_devora_zar::SingleGestureDetector* categoryClear() const { return category_.clear; }
    zu_devora_zar::SingleGestureDetector* brandClear() const { return brand_.clear; }
    // The chips a picker field shows: the first name and "+N", or none.
    QStringList categoryChips() const;
    QStringList brandChips() const;
    QWidget* filterButton() const { return filter_; }
    QWidget* exportButton() const { return export_; }  // null without the export permission
    QWidget* refreshButton() const { return refresh_; }
    QWidget* showZeroCard() const { return showZeroCard_; }
    bool showMore() const { return showMore_; }
    bool showZeroChecked() const;
    const std::shared_ptr<PopCategoryBrandSearchSubject>& searchSubject() const { return searchSubject_; }

    void render(const InventoryReportState& state);

private:
    struct Picker {
        core_module::CustomPopup* popup = nullptr;
        QWidget* chips = nullptr;
        QLabel* placeholder = nullptr;
        core_module::AssetImage* arrow = nullptr;
        zu_devora_zar::SingleGestureDetector* clear = nullptr;
        QStringList shown;
    };
    QWidget* buildPicker(Picker& picker, int type);
    void renderPicker(Picker& picker, const std::optional<CategoryBrandList>& chosen);
    void onSearch();

    InventoryReportBloc& bloc_;
    InventoryReportSearchCallback onSearch_;
    InventoryReportSearchCallback onExport_;
    std::function<void()> onSearchDebounce_;
    core_module::PavuInputField* itemField_ = nullptr;
    Picker category_;
    Picker brand_;
    QWidget* filter_ = nullptr;
    QWidget* export_ = nullptr;
    QWidget* refresh_ = nullptr;
    QWidget* secondRow_ = nullptr;
    QWidget* showZeroCard_ = nullptr;
    core_module::AssetImage* showZeroIcon_ = nullptr;
    QHBoxLayout* showZeroRow_ = nullptr;
    bool showZeroChecked_ = false;
    bool showZeroDrawn_ = false;
    bool showMore_ = false;
    std::shared_ptr<PopCategoryBrandSearchSubject> searchSubject_;
    core_module::StreamSubscription states_;
};

// The narrow list's filter sheet: the zero-stock switch, Cancel and Confirm.
class InventoryReportFilterTopView : public QWidget {
    Q_OBJECT
public:
    InventoryReportFilterTopView(std::function<void(bool)> onConfirm, bool showZero,
                                 QWidget* parent = nullptr);

    bool showZero() const { return showZero_; }
    zu_devora_zar::SingleGestureDetector* card() const { return card_; }
    QWidget* cancelButton() const { return cancel_; }
    QWidget* confirmButton() const { return confirm_; }

private:
    void toggle();

    std::function<void(bool)> onConfirm_;
    bool showZero_;
    zu_devora_zar::SingleGestureDetector* card_ = nullptr;
    core_module::AssetImage* icon_ = nullptr;
    QWidget* cancel_ = nullptr;
    QWidget* confirm_ = nullptr;
};

// Shows the view as a sheet sliding down from the top of the window (250 ms, ease-out cubic)
// over a clear barrier that closes it; completes when it closes.
QCoro::Task<> showTopSheet(std::function<QWidget*()> builder);

// document number, start time, end time, document type code, operation type text
using InventoryReportDetailSearch =
    std::function<void(const QString&, const std::optional<QString>&, const std::optional<QString>&,
                       const std::optional<QString>&, const std::optional<QString>&)>;

// The bar of the movement dialog: document number, date range, document type, operation type and
// Search. Choosing alone does not search.
class InventoryReportDetailFilterView : public QWidget {
    Q_OBJECT
public:
    InventoryReportDetailFilterView(
        QMargins padding, InventoryReportDetailSearch onSearch,
        std::optional<std::vector<data_module::DocumentTypeEntity>> documentTypes,
        std::optional<std::vector<std::pair<std::string, std::string>>> operationTypes,
        QWidget* parent = nullptr);

    core_module::PavuInputField* documentNoField() const { return documentNo_; }
    QString dateLabel() const;
    QString typeLabel() const;
    QString operationTypeLabel() const;
    // What picking in the calendar, the drop-downs and their clear icons do.
    void pickRange(const QDate& start, const QDate& end);
    void clearRange();
    void chooseType(int index);
    void clearType();
    void chooseOperationType(int index);
    void clearOperationType();
    QWidget* searchButton() const { return search_; }
    void search();

private:
    void refreshLabels();

    InventoryReportDetailSearch onSearch_;
    std::vector<data_module::DocumentTypeEntity> documentTypes_;
    std::vector<std::pair<std::string, std::string>> operationTypes_;
    core_module::PavuInputField* documentNo_ = nullptr;
    std::optional<QString> startTime_;
    std::optional<QString> endTime_;
    std::optional<QString> typeCode_;
    std::optional<QString> typeLabel_;
    std::optional<QString> operationValue_;
    core_module::TextView* date_ = nullptr;
    core_module::TextView* type_ = nullptr;
    core_module::TextView* operation_ = nullptr;
    QWidget* dateClear_ = nullptr;
    QWidget* typeClear_ = nullptr;
    QWidget* operationClear_ = nullptr;
    QWidget* search_ = nullptr;
};

}  // namespace pos_module
