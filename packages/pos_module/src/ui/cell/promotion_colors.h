#pragma once

#include <QColor>

namespace pos_module {

// Promotion kinds keep these colours in every colour scheme.
struct PromotionColors {
    static QColor bundle() { return QColor::fromRgba(0xFF008F1Au); }
    static QColor addOn() { return QColor::fromRgba(0xFF006DFFu); }
    static QColor gift() { return QColor::fromRgba(0xFFD204A9u); }
    static QColor priceDrop() { return QColor::fromRgba(0xFFFE5E37u); }
    static QColor preSale() { return QColor::fromRgba(0xFFD32F2Fu); }
    // The "+ %s to Get" note of a cart line's add-on offer.
    static QColor addOnNote() { return QColor::fromRgba(0xFF338AFFu); }
    static QColor zedo() { return QColor::fromRgba(0xFF409EFFu); }
};

}  // namespace pos_module
