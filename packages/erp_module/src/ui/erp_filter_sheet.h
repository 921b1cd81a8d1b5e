#pragma once

// The frame of a list's filter sheet: it edits a copy of the list's filter, Reset clears the copy
// and stays open, Confirm hands the copy over and closes, any other close changes nothing. The
// sheet adds its own rows and says how the copy shows (render); the date range and the
// status chips it may take from here.

#include "erp_module/src/ui/erp_filter_date_range_section.h"
#include "erp_module/src/ui/erp_filter_sheet_parts.h"
#include "erp_module/src/ui/pavu_chip_selector.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace erp_module {

// A chosen date as the range's box shows it: the company's date format, else the day alone.
QString erpFilterDateText(const std::optional<QDateTime>& date);
// The picked days as the whole of the first to the end of the last.
void erpFilterTakeDays(const core_module::PavuCalendarResult& pick, std::optional<QDateTime>& start,
                       std::optional<QDateTime>& end);
// Closes the sheet's route.
void erpFilterSheetClose(QWidget* sheet);

// `Data` holds the range as `startTime` and `endTime`.
template <class Data>
class ErpFilterSheet : public QWidget {
public:
    using Confirm = std::function<void(Data)>;

    const Data& data() const { return data_; }
    ErpFilterDateRangeSection* dateSection() const { return dates_; }

    void reset() {
        data_ = Data{};
        render();
    }
    void confirm() {
        const auto data = data_;
        const auto onConfirm = onConfirm_;
        erpFilterSheetClose(this);
        if (onConfirm) onConfirm(data);
    }
    void pickDates() {
        QPointer<ErpFilterSheet> self(this);
        pickFilterDateRange(this, data_.startTime, data_.endTime, [self](const auto& pick) {
            if (self) self->chooseDates(pick);
        });
    }
    // A pick of the calendar; none (dismissed) changes nothing.
    void chooseDates(const std::optional<core_module::PavuCalendarResult>& pick) {
        if (!pick) return;
        erpFilterTakeDays(*pick, data_.startTime, data_.endTime);
        render();
    }

protected:
    ErpFilterSheet(const std::optional<Data>& data, Confirm onConfirm, QWidget* parent)
        : QWidget(parent), data_(data.value_or(Data{})), onConfirm_(std::move(onConfirm)) {}

    // Shows the copy in every row.
    virtual void render() = 0;

    // Runs the change once the tapped control has finished its tap, then redraws.
    void later(std::function<void(Data&)> change) {
        QPointer<ErpFilterSheet> self(this);
        erpAfterChipTap(this, [self, change = std::move(change)] {
            if (!self) return;
            change(self->data_);
            self->render();
        });
    }
    ErpFilterDateRangeSection* addDateRange(QVBoxLayout* body) {
        dates_ = new ErpFilterDateRangeSection({}, {}, [this] { pickDates(); });
        body->addWidget(dates_);
        return dates_;
    }
    void renderDates() {
        dates_->setTexts(erpFilterDateText(data_.startTime), erpFilterDateText(data_.endTime));
    }
    // A titled group of chips of which one or none is chosen, kept in `field`.
    PavuChipSelector<int64_t>* singleChoiceChips(QString title, std::vector<ChipItem<int64_t>> items,
                                                 std::optional<int64_t> Data::*field) {
        return erpSingleChoiceChips<int64_t>(this, std::move(title), std::move(items),
                                             [this, field](std::optional<int64_t> chosen) {
                                                 data_.*field = chosen;
                                                 render();
                                             });
    }
    // Opens the many-choice `Picker` over the records of `field`; its pick replaces them.
    template <class Picker, class Entity>
    void pickMany(std::vector<Entity> Data::*field) {
        QPointer<ErpFilterSheet> self(this);
        typename Picker::Params params;
        params.initialValues = data_.*field;
        params.onMultiSelected = [self, field](std::vector<Entity> chosen) {
            if (self) self->setMany(field, std::move(chosen));
        };
        params.multiSelect = true;
        std::make_shared<Picker>(std::move(params))->show();
    }
    template <class Entity>
    void setMany(std::vector<Entity> Data::*field, std::vector<Entity> chosen) {
        data_.*field = std::move(chosen);
        render();
    }
    // A titled group of status chips, any number chosen, kept in `field`.
    PavuChipSelector<int64_t>* multiChoiceChips(QString title, std::vector<ChipItem<int64_t>> items,
                                                std::vector<int64_t> Data::*field) {
        return new PavuChipSelector<int64_t>({.title = std::move(title),
                                              .items = std::move(items),
                                              .multiSelect = true,
                                              .layout = {.itemMinWidth = 80},
                                              .onChanged = [this, field](std::vector<int64_t> chosen) {
                                                  later(
                                                      [field, chosen](Data& data) { data.*field = chosen; });
                                              }});
    }

    Data data_;
    Confirm onConfirm_;

private:
    ErpFilterDateRangeSection* dates_ = nullptr;
};

}  // namespace erp_module
