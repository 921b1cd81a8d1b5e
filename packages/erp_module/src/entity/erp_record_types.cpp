// Enters every built ERP record class into the registry, each at its place in kErpTypeOrder.
// A new record class is one line here (and its header), in any order: the place comes from the
// order list.

#include "erp_module/src/json/json_convert_content.h"

#include "erp_module/src/entity/application_entity.h"
#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/batch_entity.h"
#include "erp_module/src/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/entity/brand_entity.h"
#include "erp_module/src/entity/business_config_entity.h"
#include "erp_module/src/entity/carrier_entity.h"
#include "erp_module/src/entity/check_scan_code_to_retailer_bean.h"
#include "erp_module/src/entity/commission_task_type.h"
#include "erp_module/src/entity/company_entity.h"
#include "erp_module/src/entity/country_entity.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/custom_field_value_entity.h"
#include "erp_module/src/entity/custom_form_rule_param.h"
#include "erp_module/src/entity/custom_form_save_req_entity.h"
#include "erp_module/src/entity/custom_form_value.h"
#include "erp_module/src/entity/customer_credit_limit_entity.h"
#include "erp_module/src/entity/customer_currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/customer_stat_entity.h"
#include "erp_module/src/entity/customer_vo_entity.h"
#include "erp_module/src/entity/default_warehouse_entity.h"
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/entity/dorvantis_place_resp_data.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/etims_info_entity.h"
#include "erp_module/src/entity/etims_payment_entity.h"
#include "erp_module/src/entity/etims_tax_entity.h"
#include "erp_module/src/entity/exchange_rate_entity.h"
#include "erp_module/src/entity/exp_elect_entity.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/goods_attribute_group_data.h"
#include "erp_module/src/entity/goods_batch_entity.h"
#include "erp_module/src/entity/goods_info_entity.h"
#include "erp_module/src/entity/goods_stock_data.h"
#include "erp_module/src/entity/goods_stock_entity.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/entity/invoice_record_entity.h"
#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/entity/jde_visit_sub_task_vo.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/location_desc.h"
#include "erp_module/src/entity/main_task.h"
#include "erp_module/src/entity/main_task_rule.h"
#include "erp_module/src/entity/main_task_rule_enable_list_vo.h"
#include "erp_module/src/entity/order_goods_info_entity.h"
#include "erp_module/src/entity/other_stock_last_cost_entity.h"
#include "erp_module/src/entity/other_stock_order_detail_entity.h"
#include "erp_module/src/entity/other_stock_order_detail_goods_data.h"
#include "erp_module/src/entity/other_stock_record_entity.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/entity/pending_order_stat_entity.h"
#include "erp_module/src/entity/person_info_entity.h"
#include "erp_module/src/entity/plan_manage_bd_list.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/print_template_entity.h"
#include "erp_module/src/entity/print_template_record_entity.h"
#include "erp_module/src/entity/rariz_uzive_entity.h"
#include "erp_module/src/entity/rariz_uzive_goods_data.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/entity/receive_payment_record_entity.h"
#include "erp_module/src/entity/retailer_type_item.h"
#include "erp_module/src/entity/route_page_resp.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/entity/sale_goods_info_entity.h"
#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/entity/sale_shipping_address_entity.h"
#include "erp_module/src/entity/sale_statistics_entity.h"
#include "erp_module/src/entity/sales_overview_entity.h"
#include "erp_module/src/entity/save_stock_report_param.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/entity/sku_data.h"
#include "erp_module/src/entity/sku_data_leve_price_data.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/entity/sku_relation_entity.h"
#include "erp_module/src/entity/spu_data.h"
#include "erp_module/src/entity/store_entity.h"
#include "erp_module/src/entity/sub_task_save_temp.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/entity/task_status_resp.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "erp_module/src/entity/upload_image_entity.h"
#include "erp_module/src/entity/upload_img_temp.h"
#include "erp_module/src/entity/user_elect_entity.h"
#include "erp_module/src/entity/user_record_entity.h"
#include "erp_module/src/entity/visit_img_model.h"
#include "erp_module/src/entity/visit_log_record_entity.h"
#include "erp_module/src/entity/visit_record_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"

namespace erp_module {

// Each call names its class only as a template argument, so no record is built here and the result
// lives in the collection the caller passes in. A class must be declared by one of the includes
// above before it can be named. Nothing in this function compares its lines with kErpTypeOrder, so
// a class left out here still compiles and goes unnoticed at this point.
void enterErpRecordTypes(JsonConvertClassCollection& collection) {
    // The calls run straight through with no condition, and each class stands here once. If one of
    // them throws, the classes below it are not entered and the collection is left partly filled.
    collection.enter<ApplicationEntity>();
    collection.enter<BaseCategoryEntity>();
    collection.enter<BatchEntity>();
    collection.enter<BrandEntity>();
    collection.enter<CarrierEntity>();
    collection.enter<CommissionTaskType>();
    collection.enter<CompanyEntity>();
    collection.enter<CountryEntity>();
    collection.enter<CurrencyEntity>();
    collection.enter<CustomFieldEntity>();
    collection.enter<CustomerCurrencyEntity>();
    // No include is named after DistrictModel: its declaration arrives with the header of another
    // class. The same holds for many entries below, so an include whose own class seems unneeded
    // may still supply a name used here.
    collection.enter<DistrictModel>();
    collection.enter<DorvantisPlaceRespData>();
    // The data module has a class of the same name. Unqualified inside namespace erp_module, this
    // name means the ERP record, the one that is equal and hashed by id.
    collection.enter<EmployeeEntity>();
    collection.enter<EtimsPaymentEntity>();
    // The derived record is entered, not its base data_module::EtimsTaxRecord. EtimsInfoEntity
    // names this same derived type as the template argument of its own base, so the nested summary
    // and the standalone one are one class.
    collection.enter<EtimsTaxEntity>();
    collection.enter<ExchangeRateEntity>();
    collection.enter<PaybackPeriodEntity>();
    collection.enter<PriceGradeEntity>();
    collection.enter<StoreEntity>();
    collection.enter<StorePaymentEntity>();
    collection.enter<SupplierRecordEntity>();
    collection.enter<TaxTypeEntity>();
    collection.enter<UploadImgTemp>();
    collection.enter<VisitImgModel>();
    collection.enter<BottomSheetSelectorEntity>();
    collection.enter<DefaultWarehouseEntity>();
    // The id is optional and equality looks at nothing else, so two expense rows without an id
    // compare equal and hash alike.
    collection.enter<ExpElectEntity>();
    // File records come about in two ways: through the codec, or through fromUploadedPicture after
    // an upload. Both give the same class, so one entry serves them.
    collection.enter<FileEntity>();
    // This class stands apart from the other TransferStockOrderDetail classes, which are entered
    // much further down after BusinessConfigEntity. Search for the whole prefix before deciding
    // that one of the family is absent.
    collection.enter<TransferStockOrderDetailFormUserData>();
    // Five classes share the TransferStockRecord prefix, while a single include carries it. The
    // parts are separate classes and need their own lines: entering TransferStockRecordEntity
    // names none of the others.
    collection.enter<TransferStockRecordEntity>();
    collection.enter<TransferStockRecordUserData>();
    collection.enter<TransferStockRecordLogistic>();
    collection.enter<TransferStockRecordFile>();
    collection.enter<TransferStockRecordField>();
    collection.enter<UploadImageEntity>();
    collection.enter<UserElectEntity>();
    collection.enter<UserRecordEntity>();
    collection.enter<WarehouseEntity>();
    collection.enter<CustomFieldValueEntity>();
    collection.enter<CustomerCreditLimitEntity>();
    collection.enter<CustomerEntity>();
    collection.enter<CustomerSaleRankEntity>();
    collection.enter<CustomerSalesStatEntity>();
    collection.enter<CustomerVisitStatEntity>();
    collection.enter<PendingOrderStatEntity>();
    collection.enter<PersonInfoEntity>();
    collection.enter<SaleInvoiceStatEntity>();
    collection.enter<SaleOrderStatisticsEntity>();
    collection.enter<SaleShippingAddressEntity>();
    collection.enter<SalesOverviewDataEntity>();
    collection.enter<SalesOverviewEntity>();
    collection.enter<ShippingAddressEntity>();
    // The spelling differs between neighbours: VOEntity here, VoEntity in the next two lines, and
    // a bare Vo in SaleListVo. C++ names are case-sensitive, so copy each one from its
    // declaration.
    collection.enter<CustomerVOEntity>();
    collection.enter<GoodsListVoEntity>();
    collection.enter<PersonElectListVoEntity>();
    collection.enter<SaleListVo>();
    collection.enter<GoodsInfoEntity>();
    collection.enter<SpuData>();
    collection.enter<GoodsUnitData>();
    // A group holds a list of GoodsGroupAttributeData, yet it is entered before that class. This
    // works because a line's position carries no meaning here. The two names differ only in word
    // order: GoodsAttributeGroupData is the group, GoodsGroupAttributeData is one value in it.
    collection.enter<GoodsAttributeGroupData>();
    collection.enter<GoodsGroupAttributeData>();
    collection.enter<SkuData>();
    collection.enter<SkuDataAttribute>();
    collection.enter<SkuDataLevePriceData>();
    collection.enter<GoodsStockData>();
    collection.enter<GoodsBatchEntity>();
    collection.enter<GoodsStockEntity>();
    collection.enter<SkuEntity>();
    collection.enter<SkuRelationEntity>();
    collection.enter<SpecDataEntity>();
    collection.enter<CheckScanCodeToRetailerBean>();
    collection.enter<CustomFormRuleParam>();
    // Spelled Parm, unlike the CustomFormRuleParam above it. The two are distinct classes, and the
    // template argument has to follow the declared spelling.
    collection.enter<CustomFormRuleParmShowSetting>();
    collection.enter<CustomFormSaveReqEntity>();
    collection.enter<CustomFormValue>();
    collection.enter<JdeVisitSubTaskVO>();
    collection.enter<LocationDesc>();
    collection.enter<MainTask>();
    collection.enter<MainTaskRule>();
    collection.enter<MainTaskRuleEnableListVO>();
    collection.enter<PlanManageBdList>();
    collection.enter<RetailerTypeItem>();
    collection.enter<RouteManage>();
    collection.enter<RouteManageBuyerInfo>();
    collection.enter<RoutePageResp>();
    collection.enter<SaveStockReportItem>();
    collection.enter<SaveStockReportParam>();
    collection.enter<SubTaskSaveTemp>();
    collection.enter<TaskStatusResp>();
    collection.enter<VisitLogRecordEntity>();
    collection.enter<VisitLogRecordFeedbackDetail>();
    collection.enter<VisitRecordEntity>();
    // Its tax summary class, EtimsTaxEntity, has its own line near the top. EtimsVerification and
    // EtimsTaxSummaryRow have none: they are plain structs computed for printing, without the
    // entity macros.
    collection.enter<EtimsInfoEntity>();
    collection.enter<OrderGoodsInfoEntity>();
    collection.enter<SaleGoodsInfoEntity>();
    collection.enter<SaleGoodsInfoGoodsData>();
    collection.enter<SaleGoodsInfoStr>();
    collection.enter<SaleRecordEntity>();
    collection.enter<SaleRelationEntity>();
    collection.enter<InvoiceRecordEntity>();
    collection.enter<InvoiceRecordUserData>();
    collection.enter<InvoiceRecordFrameData>();
    collection.enter<InvoiceRecordStr>();
    collection.enter<InvoiceRelationRecordEntity>();
    collection.enter<InvoiceStatEntity>();
    // Nine classes begin with PrintTemplate, but only two includes do. A new part of a print
    // template therefore needs a line here even when it adds no header.
    collection.enter<PrintTemplateEntity>();
    collection.enter<PrintTemplateValueEntity>();
    collection.enter<PrintTemplateCompany>();
    collection.enter<PrintTemplateDocument>();
    collection.enter<PrintTemplateCustomer>();
    collection.enter<PrintTemplateTable>();
    collection.enter<PrintTemplateTotal>();
    collection.enter<PrintTemplateOther>();
    collection.enter<PrintTemplateRecordEntity>();
    collection.enter<ReceivePaymentDetailEntity>();
    collection.enter<ReceivePaymentDetailForm>();
    collection.enter<ReceivePaymentDetailInfo>();
    collection.enter<ReceivePaymentDetailInfoAccountData>();
    collection.enter<ReceivePaymentRecordEntity>();
    collection.enter<ReceivePaymentStatEntity>();
    collection.enter<BusinessConfigEntity>();
    // The rest of the TransferStockOrderDetail family; its FormUserData class is entered far
    // above, next to the transfer records.
    collection.enter<TransferStockOrderDetailCost>();
    collection.enter<TransferStockOrderDetailForm>();
    collection.enter<TransferStockOrderDetailEntity>();
    collection.enter<SaleDetailInfoEntity>();
    collection.enter<DeliveryInfoEntity>();
    collection.enter<DeliveryStatEntity>();
    collection.enter<DeliveryInfoForm>();
    collection.enter<InvoiceInfoFormEntity>();
    collection.enter<InvoiceInfoEntity>();
    // The OtherStock names come in two sets that are easy to confuse: OtherStockUserEntity,
    // OtherStockFieldEntity and OtherStockLogisticEntity here, and OtherStockOrderDetailUserData,
    // OtherStockOrderDetailField and OtherStockOrderDetailLogistic below. All six are separate
    // classes with their own lines, so naming one twice in place of its counterpart would still
    // compile.
    collection.enter<OtherStockUserEntity>();
    collection.enter<OtherStockFieldEntity>();
    collection.enter<OtherStockLogisticEntity>();
    collection.enter<OtherStockRecordEntity>();
    collection.enter<OtherStockStatEntity>();
    collection.enter<OtherStockOrderDetailWarehouseData>();
    collection.enter<OtherStockOrderDetailUnitData>();
    collection.enter<OtherStockOrderDetailPriceData>();
    collection.enter<OtherStockOrderDetailMultiUnitData>();
    collection.enter<OtherStockOrderDetailAttributeData>();
    collection.enter<OtherStockOrderDetailSpecData>();
    collection.enter<OtherStockOrderDetailCategoryData>();
    collection.enter<OtherStockOrderDetailBrandData>();
    collection.enter<OtherStockOrderDetailField>();
    collection.enter<OtherStockOrderDetailStr>();
    collection.enter<OtherStockOrderDetailRelation>();
    // One of the few parts with an include of its own, other_stock_order_detail_goods_data.h,
    // beside the header of the order detail itself.
    collection.enter<OtherStockOrderDetailGoodsData>();
    collection.enter<OtherStockOrderDetailUserData>();
    collection.enter<OtherStockOrderDetailLogistic>();
    collection.enter<OtherStockOrderDetailForm>();
    collection.enter<OtherStockOrderDetailItem>();
    collection.enter<OtherStockOrderDetailEntity>();
    collection.enter<OtherStockLastCostEntity>();
    // Eight RarizUzive classes follow, and two includes carry that prefix. Their unit, SKU, brand
    // and category classes are separate from the general ones entered above, such as
    // GoodsUnitData, SkuData and BrandEntity.
    collection.enter<RarizUziveTotalEntity>();
    collection.enter<RarizUziveEntity>();
    collection.enter<RarizUziveBrandData>();
    collection.enter<RarizUziveCategoryData>();
    collection.enter<RarizUziveSkuData>();
    // Good is singular here, unlike in GoodsUnitData, which is a different class.
    collection.enter<RarizUziveGoodUnitData>();
    collection.enter<RarizUziveMultiUnitData>();
    // GoodsAttributeReferenceGroupEntity is not among the entries: it is read through its own
    // lenient fromJson. DocumentListTotals is not either, and it declares its fields with
    // PAVU_FIELDS instead of an entity macro.
    collection.enter<RarizUzivePriceData>();
}

}  // namespace erp_module
