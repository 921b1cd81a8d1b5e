#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace core_module {

// The picks of a sort and filter panel: section key to the chosen option's value. A section
// without an entry has nothing chosen.
using PavuSortFilterValues = QVariantMap;

// One choice of a section; options are compared by their values.
struct PavuSortFilterOption {
    QString label;
    // When it gives a text, that text replaces `label` (a label may depend on the other picks).
    std::function<std::optional<QString>(const PavuSortFilterValues& values)> labelBuilder;
    QVariant value;

    QString labelFor(const PavuSortFilterValues& values) const {
        if (labelBuilder)
            if (auto text = labelBuilder(values)) return *text;
        return label;
    }
};

// One row of the panel: its heading and its choices, left to right.
struct PavuSortFilterSection {
    QString key;
    QString title;
    QList<PavuSortFilterOption> options;
};

}  // namespace core_module
