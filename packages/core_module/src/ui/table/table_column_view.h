#pragma once

#include "core_module/src/ui/common/text_view.h"

namespace core_module {

// The text a column renderer puts into a grid cell: small body text, at most two lines, cut
// with an ellipsis.
class TableColumnView : public TextView {
    Q_OBJECT
public:
    explicit TableColumnView(QString text, QWidget* parent = nullptr);
};

}  // namespace core_module
