#pragma once

#include "data_module/src/domain/value_object/sku_item.h"

#include <QMetaType>

// The edited cart line travels back through the dialog's pop result.
Q_DECLARE_METATYPE(data_module::SkuItem)
