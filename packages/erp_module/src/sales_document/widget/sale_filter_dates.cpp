/*
 * Turns a quick date chip into a range of whole days relative to a given "now", and finds the chip
 * that a given range matches. Detection recomputes each chip's range through the same function
 * that applies it, so the two directions cannot drift apart.
 */
#include "erp_module/src/sales_document/widget/sale_filter_dates.h"

namespace erp_module {

namespace {

QDate saleFilterFirstOfMonth(const QDate& day) {
    return QDate(day.year(), day.month(), 1);
}

SaleDateRange saleFilterMonth(const QDate& anyDay) {
    const QDate first = saleFilterFirstOfMonth(anyDay);
    // Stepping to the next month and back one day finds the last day for any month length: from 1
    // February 2024 to 1 March, then 29 February.
    return {saleFilterStartOfDay(first), saleFilterEndOfDay(first.addMonths(1).addDays(-1))};
}

// Ignores the time of day; a missing date matches nothing.
bool saleFilterSameDay(const std::optional<QDateTime>& date, const QDateTime& wanted) {
    return date && date->date() == wanted.date();
}

}  // namespace

QDateTime saleFilterStartOfDay(const QDate& day) {
    return QDateTime(day, QTime(0, 0, 0));
}

QDateTime saleFilterEndOfDay(const QDate& day) {
    return QDateTime(day, QTime(23, 59, 59));
}

SaleDateRange saleDateChipRange(SaleDateChip chip, const QDateTime& now) {
    const QDate today = now.date();
    switch (chip) {
        case SaleDateChip::yesterday: {
            const QDate yesterday = today.addDays(-1);
            return {saleFilterStartOfDay(yesterday), saleFilterEndOfDay(yesterday)};
        }
        case SaleDateChip::today:
            return {saleFilterStartOfDay(today), saleFilterEndOfDay(today)};
        case SaleDateChip::lastMonth:
            // The day before the 1st lies in the previous month, also across a year: 15 January
            // 2024 leads to 31 December 2023.
            return saleFilterMonth(saleFilterFirstOfMonth(today).addDays(-1));
        case SaleDateChip::thisMonth:
            return saleFilterMonth(today);
    }
    return {};
}

std::optional<SaleDateChip> detectDateChip(const std::optional<QDateTime>& start,
                                           const std::optional<QDateTime>& end, const QDateTime& now) {
    for (SaleDateChip chip :
         {SaleDateChip::yesterday, SaleDateChip::today, SaleDateChip::lastMonth, SaleDateChip::thisMonth}) {
        const SaleDateRange range = saleDateChipRange(chip, now);
        if (saleFilterSameDay(start, range.start) && saleFilterSameDay(end, range.end)) return chip;
    }
    return std::nullopt;
}

}  // namespace erp_module
