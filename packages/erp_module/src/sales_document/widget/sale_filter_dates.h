#pragma once

// The quick date chips of the sales filter: the range each one stands for and the chip a range
// matches, as pure functions of the range and "now" (local times).

#include <QDateTime>

#include <optional>

namespace erp_module {

enum class SaleDateChip { yesterday = 0, today = 1, lastMonth = 2, thisMonth = 3 };

struct SaleDateRange {
    QDateTime start;
    QDateTime end;
    bool operator==(const SaleDateRange&) const = default;
};

// 00:00:00 of the day, and 23:59:59 of it.
QDateTime saleFilterStartOfDay(const QDate& day);
QDateTime saleFilterEndOfDay(const QDate& day);

SaleDateRange saleDateChipRange(SaleDateChip chip, const QDateTime& now);
// The first chip whose range has the same start and end days; none for any other range or an open one.
std::optional<SaleDateChip> detectDateChip(const std::optional<QDateTime>& start,
                                           const std::optional<QDateTime>& end, const QDateTime& now);

}  // namespace erp_module
