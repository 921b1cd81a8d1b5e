#include "erp_module/src/goods_wizard/bloc/goods_create_edit_bloc.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"

namespace erp_module {

namespace gce = goods_create_edit;

namespace {

std::shared_ptr<core_module::PavuFilePickerController> goodsImagePickerController() {
    auto uploader = core_module::DI::tryGet<core_module::AbsUploadFile>();
    if (!uploader) uploader = std::make_shared<core_module::DefUploadFile>();
    auto controller = std::make_shared<core_module::PavuFilePickerController>(
        core_module::PavuFileType::image | core_module::PavuFileType::cameraImage,
        std::make_shared<core_module::ImageCompressProcess>(), GoodsCreateEditBloc::kMaxImages,
        std::move(uploader));
    controller->setPicker(std::make_shared<core_module::AlbumPicker>());
    controller->addPicker(std::make_shared<core_module::CameraImagePicker>());
    // holds the images an edited goods already has
    controller->addPicker(std::make_shared<core_module::HttpPicker>());
    return controller;
}

Immutable<GoodsCreateEditOptionData> goodsOptionOf(const BaseCategoryEntity& category) {
    return makeImmutable<GoodsCreateEditOptionData>(category.id.isSet() ? *category.id : int64_t{0},
                                                    category.name.isSet() ? *category.name : std::string());
}

Immutable<GoodsCreateEditOptionData> goodsOptionOf(const BrandEntity& brand) {
    return makeImmutable<GoodsCreateEditOptionData>(brand.id.value_or(0), brand.name.value_or(std::string()));
}

Immutable<GoodsCreateEditOptionData> goodsOptionOf(const GoodsUnitData& unit) {
    return makeImmutable<GoodsCreateEditOptionData>(unit.goodUnitId, unit.name);
}

// A new conversion list with the row at index replaced; the same list for an index of no row.
GoodsUnitConversions goodsReplaceUnitConversion(const GoodsUnitConversions& rows, int64_t index,
                                                Immutable<GoodsUnitConversionFormData> row) {
    if (index < 0 || index >= static_cast<int64_t>(rows.size())) return rows;
    auto next = rows;
    next[static_cast<std::size_t>(index)] = std::move(row);
    return next;
}

bool goodsHasIndex(const GoodsUnitConversions& rows, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(rows.size());
}

template <class Apply>
Immutable<GoodsPriceFormData> goodsUpdatePriceRows(const Immutable<GoodsPriceFormData>& form,
                                                   const std::string& key, Apply apply) {
    auto rows = form->rows;
    for (auto& row : rows) {
        if (row->rowKey == key) row = apply(*row);
    }
    return form->copyWith({.rows = std::move(rows)});
}

}  // namespace

GoodsCreateEditBloc::GoodsCreateEditBloc(std::optional<int64_t> goodsId)
    : BaseBloc(GoodsCreateEditState::initial(goodsId)),
      goodsId_(goodsId),
      imagePickerController_(goodsImagePickerController()) {
    disposeBag().add([controller = imagePickerController_] { controller->disconnect(); });
    on<gce::Initial>(&GoodsCreateEditBloc::onInitial);
    on<gce::ChangeStep>(&GoodsCreateEditBloc::onChangeStep);
    on<gce::ChangeTab>(&GoodsCreateEditBloc::onChangeTab);
    on<gce::ChangeProductName>(&GoodsCreateEditBloc::onChangeProductName);
    on<gce::ChangeProductNumber>(&GoodsCreateEditBloc::onChangeProductNumber);
    on<gce::ChangeCategory>(&GoodsCreateEditBloc::onChangeCategory);
    on<gce::ChangeBrand>(&GoodsCreateEditBloc::onChangeBrand);
    on<gce::ChangeUnit>(&GoodsCreateEditBloc::onChangeUnit);
    on<gce::ChangeDescription>(&GoodsCreateEditBloc::onChangeDescription);
    on<gce::ChangeCustomField>(&GoodsCreateEditBloc::onChangeCustomField);
    on<gce::ChangeUnitConversionUnit>(&GoodsCreateEditBloc::onChangeUnitConversionUnit);
    on<gce::ChangeUnitConversionQuantity>(&GoodsCreateEditBloc::onChangeUnitConversionQuantity);
    on<gce::ClearUnitConversion>(&GoodsCreateEditBloc::onClearUnitConversion);
    on<gce::ChangeEtimsProductType>(&GoodsCreateEditBloc::onChangeEtimsProductType);
    on<gce::ChangeEtimsPackagingUnit>(&GoodsCreateEditBloc::onChangeEtimsPackagingUnit);
    on<gce::ChangeEtimsQuantityUnit>(&GoodsCreateEditBloc::onChangeEtimsQuantityUnit);
    on<gce::ChangeEtimsOriginCountry>(&GoodsCreateEditBloc::onChangeEtimsOriginCountry);
    on<gce::ChangeEtimsItemClassificationCode>(&GoodsCreateEditBloc::onChangeEtimsItemClassificationCode);
    on<gce::ReplaceSpecificationDimensions>(&GoodsCreateEditBloc::onReplaceSpecificationDimensions);
    on<gce::RemoveSpecificationDimension>(&GoodsCreateEditBloc::onRemoveSpecificationDimension);
    on<gce::GenerateSpecificationSkus>(&GoodsCreateEditBloc::onGenerateSpecificationSkus);
    on<gce::ChangeSpecificationSkuCode>(&GoodsCreateEditBloc::onChangeSpecificationSkuCode);
    on<gce::DeleteSpecificationSku>(&GoodsCreateEditBloc::onDeleteSpecificationSku);
    on<gce::ChangePriceRowPurchasePrice>(&GoodsCreateEditBloc::onChangePriceRowPurchasePrice);
    on<gce::ChangePriceRowWholesalePrice>(&GoodsCreateEditBloc::onChangePriceRowWholesalePrice);
    on<gce::ChangePriceRowRetailPrice>(&GoodsCreateEditBloc::onChangePriceRowRetailPrice);
    on<gce::ChangePriceRowLevelPrice>(&GoodsCreateEditBloc::onChangePriceRowLevelPrice);
    on<gce::ChangeSetPriceBySpecification>(&GoodsCreateEditBloc::onChangeSetPriceBySpecification);
    on<gce::ChangeSetPriceByLevel>(&GoodsCreateEditBloc::onChangeSetPriceByLevel);
    on<gce::ChangeSaleTaxRate>(&GoodsCreateEditBloc::onChangeSaleTaxRate);
    on<gce::ChangePurchaseTaxRate>(&GoodsCreateEditBloc::onChangePurchaseTaxRate);
    on<gce::ChangeBatchManagement>(&GoodsCreateEditBloc::onChangeBatchManagement);
    on<gce::ChangeShelfLifeManagement>(&GoodsCreateEditBloc::onChangeShelfLifeManagement);
    on<gce::ChangeShelfLifeDays>(&GoodsCreateEditBloc::onChangeShelfLifeDays);
    on<gce::ChangeEarlyWarningDays>(&GoodsCreateEditBloc::onChangeEarlyWarningDays);
    on<gce::ChangeInventoryBarcode>(&GoodsCreateEditBloc::onChangeInventoryBarcode);
    on<gce::ChangeMultiUnits>(&GoodsCreateEditBloc::onChangeMultiUnits);
    on<gce::ChangeMultiSpecification>(&GoodsCreateEditBloc::onChangeMultiSpecification);
    on<gce::ChangeSerialNumberManagement>(&GoodsCreateEditBloc::onChangeSerialNumberManagement);
    on<gce::ChangeMarkAsGift>(&GoodsCreateEditBloc::onChangeMarkAsGift);
    add(gce::Initial{});
}

GoodsCreateEditBloc::~GoodsCreateEditBloc() {
    if (!isClosed()) close();
}

void GoodsCreateEditBloc::rebuildRows(GoodsCreateEditState& next, GoodsPriceCarry carry) {
    next.priceForm = goodsSyncPriceForm({.basicForm = *next.basicForm,
                                         .enableMultiUnits = next.enableMultiUnits,
                                         .priceForm = next.priceForm,
                                         .priceLevelOptions = next.priceLevelOptions,
                                         .specificationSkus = next.specificationSkus,
                                         .unitConversions = next.unitConversions,
                                         .carry = carry});
    next.inventoryForm = goodsSyncInventoryForm({.basicForm = *next.basicForm,
                                                 .enableMultiSpecification = next.enableMultiSpecification,
                                                 .enableMultiUnits = next.enableMultiUnits,
                                                 .inventoryForm = next.inventoryForm,
                                                 .specificationSkus = next.specificationSkus,
                                                 .unitConversions = next.unitConversions});
}

// --- steps and basic information

void GoodsCreateEditBloc::onChangeStep(const gce::ChangeStep& event) {
    auto next = state();
    next.currentStep = event.step;
    emit(std::move(next));
}

void GoodsCreateEditBloc::onChangeTab(const gce::ChangeTab& event) {
    auto next = state();
    next.currentTab = event.tab;
    emit(std::move(next));
}

void GoodsCreateEditBloc::onChangeProductName(const gce::ChangeProductName& event) {
    changeDirty([&](auto& next) { next.basicForm = next.basicForm->copyWith({.productName = event.value}); });
}

void GoodsCreateEditBloc::onChangeProductNumber(const gce::ChangeProductNumber& event) {
    changeDirty(
        [&](auto& next) { next.basicForm = next.basicForm->copyWith({.productNumber = event.value}); });
}

void GoodsCreateEditBloc::onChangeCategory(const gce::ChangeCategory& event) {
    changeDirty([&](auto& next) {
        next.basicForm = next.basicForm->copyWith({.category = goodsOptionOf(event.value)});
    });
}

void GoodsCreateEditBloc::onChangeBrand(const gce::ChangeBrand& event) {
    changeDirty([&](auto& next) {
        next.basicForm = next.basicForm->copyWith({.brand = goodsOptionOf(event.value)});
    });
}

void GoodsCreateEditBloc::onChangeUnit(const gce::ChangeUnit& event) {
    changeDirty([&](auto& next) {
        next.basicForm = next.basicForm->copyWith({.unit = goodsOptionOf(event.value)});
        // a new base unit makes every conversion meaningless
        next.unitConversions = goodsEmptyUnitConversions();
        rebuildRows(next);
    });
}

void GoodsCreateEditBloc::onChangeDescription(const gce::ChangeDescription& event) {
    changeDirty([&](auto& next) { next.basicForm = next.basicForm->copyWith({.description = event.value}); });
}

void GoodsCreateEditBloc::onChangeCustomField(const gce::ChangeCustomField& event) {
    changeDirty([&](auto& next) { next.customFieldValueMap[event.field.field] = event.value; });
}

void GoodsCreateEditBloc::onChangeMarkAsGift(const gce::ChangeMarkAsGift& event) {
    changeDirty([&](auto& next) { next.markAsGift = event.enabled; });
}

void GoodsCreateEditBloc::onChangeSerialNumberManagement(const gce::ChangeSerialNumberManagement& event) {
    changeDirty([&](auto& next) { next.enableSerialNumberManagement = event.enabled; });
}

// --- eTIMS

void GoodsCreateEditBloc::onChangeEtimsProductType(const gce::ChangeEtimsProductType& event) {
    changeDirty([&](auto& next) { next.etimsForm = next.etimsForm->copyWith({.productType = event.value}); });
}

void GoodsCreateEditBloc::onChangeEtimsPackagingUnit(const gce::ChangeEtimsPackagingUnit& event) {
    changeDirty(
        [&](auto& next) { next.etimsForm = next.etimsForm->copyWith({.packagingUnit = event.value}); });
}

void GoodsCreateEditBloc::onChangeEtimsQuantityUnit(const gce::ChangeEtimsQuantityUnit& event) {
    changeDirty(
        [&](auto& next) { next.etimsForm = next.etimsForm->copyWith({.quantityUnit = event.value}); });
}

void GoodsCreateEditBloc::onChangeEtimsOriginCountry(const gce::ChangeEtimsOriginCountry& event) {
    changeDirty(
        [&](auto& next) { next.etimsForm = next.etimsForm->copyWith({.originCountry = event.value}); });
}

void GoodsCreateEditBloc::onChangeEtimsItemClassificationCode(
    const gce::ChangeEtimsItemClassificationCode& event) {
    changeDirty([&](auto& next) {
        next.etimsForm = next.etimsForm->copyWith({.itemClassificationCode = event.value});
    });
}

// --- units and inventory

void GoodsCreateEditBloc::onChangeMultiUnits(const gce::ChangeMultiUnits& event) {
    changeDirty([&](auto& next) {
        next.enableMultiUnits = event.enabled;
        rebuildRows(next);
    });
}

void GoodsCreateEditBloc::onChangeUnitConversionUnit(const gce::ChangeUnitConversionUnit& event) {
    if (!goodsHasIndex(state().unitConversions, event.index)) return;
    changeDirty([&](auto& next) {
        const auto& old = *next.unitConversions[static_cast<std::size_t>(event.index)];
        next.unitConversions = goodsReplaceUnitConversion(
            next.unitConversions, event.index,
            makeImmutable<GoodsUnitConversionFormData>(goodsOptionOf(event.value), old.quantity));
        rebuildRows(next);
    });
}

void GoodsCreateEditBloc::onChangeUnitConversionQuantity(const gce::ChangeUnitConversionQuantity& event) {
    if (!goodsHasIndex(state().unitConversions, event.index)) return;
    changeDirty([&](auto& next) {
        const auto& old = *next.unitConversions[static_cast<std::size_t>(event.index)];
        next.unitConversions =
            goodsReplaceUnitConversion(next.unitConversions, event.index,
                                       makeImmutable<GoodsUnitConversionFormData>(old.unit, event.value));
    });
}

void GoodsCreateEditBloc::onClearUnitConversion(const gce::ClearUnitConversion& event) {
    if (!goodsHasIndex(state().unitConversions, event.index)) return;
    changeDirty([&](auto& next) {
        next.unitConversions = goodsReplaceUnitConversion(next.unitConversions, event.index,
                                                          makeImmutable<GoodsUnitConversionFormData>());
        rebuildRows(next);
    });
}

void GoodsCreateEditBloc::onChangeBatchManagement(const gce::ChangeBatchManagement& event) {
    // shelf life needs batches: batches stay on while it is managed
    if (!event.enabled && state().inventoryForm->shelfLifeManagement) return;
    changeDirty([&](auto& next) {
        next.inventoryForm = next.inventoryForm->copyWith({.batchManagement = event.enabled});
    });
}

void GoodsCreateEditBloc::onChangeShelfLifeManagement(const gce::ChangeShelfLifeManagement& event) {
    changeDirty([&](auto& next) {
        GoodsInventoryFormData::Changes changes{.shelfLifeManagement = event.enabled};
        if (event.enabled) changes.batchManagement = true;
        next.inventoryForm = next.inventoryForm->copyWith(std::move(changes));
    });
}

void GoodsCreateEditBloc::onChangeShelfLifeDays(const gce::ChangeShelfLifeDays& event) {
    changeDirty([&](auto& next) {
        next.inventoryForm = next.inventoryForm->copyWith({.shelfLifeDays = event.value});
    });
}

void GoodsCreateEditBloc::onChangeEarlyWarningDays(const gce::ChangeEarlyWarningDays& event) {
    changeDirty([&](auto& next) {
        next.inventoryForm = next.inventoryForm->copyWith({.earlyWarningDays = event.value});
    });
}

void GoodsCreateEditBloc::onChangeInventoryBarcode(const gce::ChangeInventoryBarcode& event) {
    changeDirty([&](auto& next) {
        auto rows = next.inventoryForm->barcodeRows;
        for (auto& row : rows) {
            if (row->rowKey != event.rowKey) continue;
            auto changed = *row;
            changed.barcode = event.value;
            row = std::make_shared<const GoodsBarcodeRowFormData>(std::move(changed));
        }
        next.inventoryForm =
            goodsSyncInventoryBarcode(next.inventoryForm->copyWith({.barcodeRows = std::move(rows)}));
        // a SKU's barcode is that of its first unit that has one; clearing it keeps the former
        auto skus = next.specificationSkus;
        for (auto& sku : skus) {
            const auto key = sku->rowKey();
            for (const auto& row : next.inventoryForm->barcodeRows) {
                if (row->skuKey != key || QString::fromStdString(row->barcode).trimmed().isEmpty()) continue;
                if (row->barcode != sku->barcode) sku = sku->copyWith({.barcode = row->barcode});
                break;
            }
        }
        next.specificationSkus = std::move(skus);
    });
}

// --- prices

void GoodsCreateEditBloc::onChangePriceRowPurchasePrice(const gce::ChangePriceRowPurchasePrice& event) {
    changeDirty([&](auto& next) {
        next.priceForm =
            goodsSyncFormPrices(goodsUpdatePriceRows(next.priceForm, event.rowKey, [&](const auto& row) {
                return row.copyWith({.purchasePrice = event.value});
            }));
    });
}

void GoodsCreateEditBloc::onChangePriceRowWholesalePrice(const gce::ChangePriceRowWholesalePrice& event) {
    changeDirty([&](auto& next) {
        next.priceForm =
            goodsSyncFormPrices(goodsUpdatePriceRows(next.priceForm, event.rowKey, [&](const auto& row) {
                return row.copyWith({.wholesalePrice = event.value});
            }));
    });
}

void GoodsCreateEditBloc::onChangePriceRowRetailPrice(const gce::ChangePriceRowRetailPrice& event) {
    changeDirty([&](auto& next) {
        next.priceForm =
            goodsSyncFormPrices(goodsUpdatePriceRows(next.priceForm, event.rowKey, [&](const auto& row) {
                return row.copyWith({.retailPrice = event.value});
            }));
    });
}

void GoodsCreateEditBloc::onChangePriceRowLevelPrice(const gce::ChangePriceRowLevelPrice& event) {
    changeDirty([&](auto& next) {
        next.priceForm = goodsUpdatePriceRows(next.priceForm, event.rowKey, [&](const auto& row) {
            auto levels = row.levelPrices;
            levels[event.priceLevelId] = event.value;
            return row.copyWith({.levelPrices = std::move(levels)});
        });
    });
}

void GoodsCreateEditBloc::onChangeSetPriceBySpecification(const gce::ChangeSetPriceBySpecification& event) {
    changeDirty([&](auto& next) {
        const bool turned = next.priceForm->setPriceBySpecification != event.enabled;
        next.priceForm = next.priceForm->copyWith({.setPriceBySpecification = event.enabled});
        const auto carry = !turned         ? GoodsPriceCarry::none
                           : event.enabled ? GoodsPriceCarry::unitToSku
                                           : GoodsPriceCarry::skuToUnit;
        next.priceForm = goodsSyncPriceForm({.basicForm = *next.basicForm,
                                             .enableMultiUnits = next.enableMultiUnits,
                                             .priceForm = next.priceForm,
                                             .priceLevelOptions = next.priceLevelOptions,
                                             .specificationSkus = next.specificationSkus,
                                             .unitConversions = next.unitConversions,
                                             .carry = carry});
    });
}

void GoodsCreateEditBloc::onChangeSetPriceByLevel(const gce::ChangeSetPriceByLevel& event) {
    changeDirty([&](auto& next) {
        next.priceForm = next.priceForm->copyWith({.setPriceByLevel = event.enabled});
        next.priceForm = goodsSyncPriceForm({.basicForm = *next.basicForm,
                                             .enableMultiUnits = next.enableMultiUnits,
                                             .priceForm = next.priceForm,
                                             .priceLevelOptions = next.priceLevelOptions,
                                             .specificationSkus = next.specificationSkus,
                                             .unitConversions = next.unitConversions});
    });
}

void GoodsCreateEditBloc::onChangeSaleTaxRate(const gce::ChangeSaleTaxRate& event) {
    changeDirty([&](auto& next) {
        next.priceForm = next.priceForm->copyWith(
            {.saleTaxSelection = event.value, .saleTaxRate = event.value.aggregateRate()});
    });
}

void GoodsCreateEditBloc::onChangePurchaseTaxRate(const gce::ChangePurchaseTaxRate& event) {
    changeDirty([&](auto& next) {
        next.priceForm = next.priceForm->copyWith(
            {.purchaseTaxType = event.value, .purchaseTaxRate = event.value.taxRate});
    });
}

// --- handled by the load, the specification and the save

QCoro::Task<> GoodsCreateEditBloc::onInitial(const gce::Initial&) {
    co_return;
}

void GoodsCreateEditBloc::onReplaceSpecificationDimensions(const gce::ReplaceSpecificationDimensions&) {}

QCoro::Task<> GoodsCreateEditBloc::onRemoveSpecificationDimension(const gce::RemoveSpecificationDimension&) {
    co_return;
}

QCoro::Task<> GoodsCreateEditBloc::onGenerateSpecificationSkus(const gce::GenerateSpecificationSkus&) {
    co_return;
}

void GoodsCreateEditBloc::onChangeSpecificationSkuCode(const gce::ChangeSpecificationSkuCode&) {}

QCoro::Task<> GoodsCreateEditBloc::onDeleteSpecificationSku(const gce::DeleteSpecificationSku&) {
    co_return;
}

QCoro::Task<> GoodsCreateEditBloc::onChangeMultiSpecification(const gce::ChangeMultiSpecification&) {
    co_return;
}

QCoro::Task<GoodsSpecificationDimensionFormData> GoodsCreateEditBloc::loadSpecificationDimensionValues(
    GoodsSpecificationDimensionFormData dimension) {
    co_return dimension;
}

QCoro::Task<GoodsCreateEditSaveResult> GoodsCreateEditBloc::save(std::vector<std::string>) {
    co_return GoodsCreateEditSaveResult{false, goodsId_.value_or(0)};
}

}  // namespace erp_module
