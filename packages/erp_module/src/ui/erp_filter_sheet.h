#pragma once

// The frame of a list's filter sheet: it edits a copy of the list's filter, Reset clears the copy
// and stays open, Confirm hands the copy over and closes, any other close changes nothing. The
// sheet adds its own rows and says how the copy shows (render); the date range, the chips bound
// to the copy's fields and the many-choice pickers it may take from here.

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
#include <type_traits>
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

// Where a filter keeps its date range; whole days run from the start of the first to the end of
// the last, else the days are kept as picked.
template <class Data>
struct ErpFilterDates {
    std::optional<QDateTime> Data::*start;
    std::optional<QDateTime> Data::*end;
    bool wholeDays = false;
};

template <class Data>
class ErpFilterSheet : public QWidget {
public:
    using Confirm = std::function<void(Data)>;

    const Data& data() const { return data_; }
    ErpFilterDateRangeSection* dateSection() const { return dates_; }

    void reset() {
        clear();
        render();
    }
    void confirm() {
        const auto data = data_;
        const auto onConfirm = onConfirm_;
        erpFilterSheetClose(this);
        if (onConfirm) onConfirm(data);
    }
    // The range of `startTime` and `endTime` in whole days, for a sheet with the box row here.
    void pickDates() { pickDatesOver(wholeDays(), &ErpFilterSheet::chooseDates); }
    // A pick of the calendar; none (dismissed) changes nothing.
    void chooseDates(const std::optional<core_module::PavuCalendarResult>& pick) {
        if (takeDates(wholeDays(), pick)) render();
    }

protected:
    ErpFilterSheet(const std::optional<Data>& data, Confirm onConfirm, QWidget* parent)
        : QWidget(parent), data_(data.value_or(Data{})), onConfirm_(std::move(onConfirm)) {}

    // Shows the copy in every row.
    virtual void render() = 0;
    // Empties the copy, and whatever the sheet keeps beside it.
    virtual void clear() { data_ = Data{}; }

    // Runs the change once the tapped control has finished its tap, then redraws.
    void later(std::function<void(Data&)> change) {
        QPointer<ErpFilterSheet> self(this);
        erpAfterChipTap(this, [self, change = std::move(change)] {
            if (!self) return;
            change(self->data_);
            self->render();
        });
    }

    using DateFields = ErpFilterDates<Data>;
    static constexpr DateFields wholeDays() { return {&Data::startTime, &Data::endTime, true}; }
    // Opens the range calendar on `fields`; its pick goes to the sheet's `chosen` while it lives.
    template <class Sheet>
    void pickDatesOver(DateFields fields,
                       void (Sheet::*chosen)(const std::optional<core_module::PavuCalendarResult>&)) {
        QPointer<Sheet> self(static_cast<Sheet*>(this));
        pickFilterDateRange(this, data_.*fields.start, data_.*fields.end, [self, chosen](const auto& pick) {
            if (self) (self.data()->*chosen)(pick);
        });
    }
    // Writes a pick into `fields`; answers whether there was one.
    bool takeDates(DateFields fields, const std::optional<core_module::PavuCalendarResult>& pick) {
        if (!pick) return false;
        if (fields.wholeDays) {
            erpFilterTakeDays(*pick, data_.*fields.start, data_.*fields.end);
        } else {
            data_.*fields.start = pick->rangeStartDay;
            data_.*fields.end = pick->rangeEndDay;
        }
        return true;
    }
    ErpFilterDateRangeSection* addDateRange(QVBoxLayout* body) {
        dates_ = new ErpFilterDateRangeSection({}, {}, [this] { pickDates(); });
        body->addWidget(dates_);
        return dates_;
    }
    void renderDates() {
        dates_->setTexts(erpFilterDateText(data_.startTime), erpFilterDateText(data_.endTime));
    }

    // A titled group of chips of which one or none is chosen; `store` keeps the choice in the copy.
    template <class T>
    PavuChipSelector<T>* singleChoiceChips(
        QString title, std::vector<ChipItem<T>> items,
        std::type_identity_t<std::function<void(Data&, std::optional<T>)>> store) {
        return erpSingleChoiceChips<T>(this, std::move(title), std::move(items),
                                       [this, store](std::optional<T> chosen) {
                                           store(data_, chosen);
                                           render();
                                       });
    }
    // The same kept in `field`.
    PavuChipSelector<int64_t>* singleChoiceChips(QString title, std::vector<ChipItem<int64_t>> items,
                                                 std::optional<int64_t> Data::*field) {
        return singleChoiceChips<int64_t>(
            std::move(title), std::move(items),
            [field](Data& data, std::optional<int64_t> chosen) { data.*field = chosen; });
    }
    // Chips whose every reported selection goes into `field` (a list, or an optional one) after the tap.
    template <class T, class Field>
    PavuChipSelector<T>* chipsInto(typename PavuChipSelector<T>::Params params, Field Data::*field) {
        params.onChanged = [this, field](std::vector<T> chosen) {
            later([field, chosen](Data& data) { data.*field = chosen; });
        };
        return new PavuChipSelector<T>(std::move(params));
    }
    // A titled group of status chips, any number chosen, kept in `field`.
    PavuChipSelector<int64_t>* multiChoiceChips(QString title, std::vector<ChipItem<int64_t>> items,
                                                std::vector<int64_t> Data::*field) {
        return chipsInto<int64_t>({.title = std::move(title),
                                   .items = std::move(items),
                                   .multiSelect = true,
                                   .layout = {.itemMinWidth = 80}},
                                  field);
    }

    // Opens the many-choice `Picker` over the records of `field`; its pick replaces them.
    template <class Picker, class Records>
    void pickMany(Records Data::*field) {
        QPointer<ErpFilterSheet> self(this);
        typename Picker::Params params;
        params.initialValues = data_.*field;
        params.onMultiSelected = [self, field](auto chosen) {
            if (self) self->setMany(field, std::move(chosen));
        };
        params.multiSelect = true;
        std::make_shared<Picker>(std::move(params))->show();
    }
    template <class Records, class Chosen>
    void setMany(Records Data::*field, Chosen chosen) {
        data_.*field = std::move(chosen);
        render();
    }

    Data data_;
    Confirm onConfirm_;

private:
    ErpFilterDateRangeSection* dates_ = nullptr;
};

}  // namespace erp_module
