#pragma once

// The 14 data workers of the sync context.
#include "data_module/src/sync_worker/worker/category_worker.h"
#include "data_module/src/sync_worker/worker/company_config_worker.h"
#include "data_module/src/sync_worker/worker/device_worker.h"
#include "data_module/src/sync_worker/worker/enterprise_company_application_userinfo_worker.h"
#include "data_module/src/sync_worker/worker/goods_publish_status_worker.h"
#include "data_module/src/sync_worker/worker/goods_serial_worker.h"
#include "data_module/src/sync_worker/worker/goods_worker.h"
#include "data_module/src/sync_worker/worker/member_level_worker.h"
#include "data_module/src/sync_worker/worker/member_worker.h"
#include "data_module/src/sync_worker/worker/order_rule_worker.h"
#include "data_module/src/sync_worker/worker/payment_worker.h"
#include "data_module/src/sync_worker/worker/receipt_template_worker.h"
#include "data_module/src/sync_worker/worker/upload_member_worker.h"
#include "data_module/src/sync_worker/worker/upload_order_worker.h"
