/*
 * Holds the state of the goods create and edit wizard and changes it in answer to events. The
 * constructor binds the handlers and queues the first load, which fetches the option lists and
 * then either a new goods number or the goods being edited. Form edits go through changeDirty on a
 * next state; those that alter units, conversions or SKU rows then call rebuildRows, so price and
 * barcode rows follow. Coroutine handlers take a lifetime token before they wait and test it
 * before touching the bloc again. Saving builds its body from the state of the moment and reports
 * a result to the caller.
 */
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_bloc.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/etims_enabled.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/entity/brand_entity.h"
#include "erp_module/src/entity/goods_attribute_reference_group_entity.h"
#include "erp_module/src/entity/goods_attribute_reference_value_entity.h"
#include "erp_module/src/entity/goods_info_v3_entity.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/sku_data.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_load.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_save.h"
#include "erp_module/src/goods_wizard/bloc/goods_wizard_specification.h"
#include "zq_http_kit/src/api_service.h"

#include <QStringList>

#include <exception>
#include <functional>
#include <type_traits>

namespace erp_module {

namespace gce = goods_create_edit;

namespace {

// Builds the image picker that the bloc keeps and that loadGoods later fills with the existing
// image addresses. An uploader registered in DI wins; without one DefUploadFile is used, so the
// controller gets an uploader either way.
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

// The three overloads reduce an entity to the id and name pair the form keeps. A category without
// an id becomes 0 and one without a name an empty string, so 0 here can mean that the id was
// missing.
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
    // The range test must come before the cast below: an index of -1 turned into size_t would be a
    // huge position. With three rows, 0 to 2 replace a row and 3 gives back the list as it was.
    if (index < 0 || index >= static_cast<int64_t>(rows.size())) return rows;
    // The list is copied and one pointer in it swapped, so a state that still holds the former
    // list keeps its rows.
    auto next = rows;
    next[static_cast<std::size_t>(index)] = std::move(row);
    return next;
}

// The unit conversion handlers ask this before changeDirty, so an event for a row that does not
// exist leaves the state alone altogether, rather than passing through as an edit that changes
// nothing.
bool goodsHasIndex(const GoodsUnitConversions& rows, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(rows.size());
}

// Rebuilds the price form with apply run on the rows whose key matches. Rows are replaced and not
// changed in place, since the form is shared with earlier states. The loop does not stop at the
// first match, and a key that matches no row gives a form with the same rows.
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

// goodsId decides the mode for the whole life of the bloc: without a value it creates a goods,
// with one it edits that goods. The load, the SKU generation and the save all read it again from
// goodsId_.
GoodsCreateEditBloc::GoodsCreateEditBloc(std::optional<int64_t> goodsId)
    : BaseBloc(GoodsCreateEditState::initial(goodsId)),
      goodsId_(goodsId),
      save_(goodsSaveKind()),
      imagePickerController_(goodsImagePickerController()) {
    // The lambda holds its own shared pointer to the controller, so the disconnect does not depend
    // on the member or on this bloc still being there.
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
    // Queued last, after the handlers above are bound, so the load finds its handler.
    add(gce::Initial{});
}

// Closes the bloc if its owner has not, while the members of this class still exist; the base
// destructor would run after they are gone.
GoodsCreateEditBloc::~GoodsCreateEditBloc() {
    if (!isClosed()) close();
}

// Derives the price rows from next and not from state(), so a caller must put its changes into
// next first. The current price form goes in as well and is the source of the prices to keep;
// carry says whether prices move between unit rows and SKU rows.
void GoodsCreateEditBloc::syncPriceRows(GoodsCreateEditState& next, GoodsPriceCarry carry) {
    next.priceForm = goodsSyncPriceForm({.basicForm = *next.basicForm,
                                         .enableMultiUnits = next.enableMultiUnits,
                                         .priceForm = next.priceForm,
                                         .priceLevelOptions = next.priceLevelOptions,
                                         .specificationSkus = next.specificationSkus,
                                         .unitConversions = next.unitConversions,
                                         .carry = carry});
}

// Brings both dependent row sets in line after a change to the base unit, the conversions, the SKU
// rows or their switches. Call it as the last step of the change: it reads those fields from next,
// and whatever is set afterwards would not reach the rows.
void GoodsCreateEditBloc::rebuildRows(GoodsCreateEditState& next, GoodsPriceCarry carry) {
    syncPriceRows(next, carry);
    next.inventoryForm = goodsSyncInventoryForm({.basicForm = *next.basicForm,
                                                 .enableMultiSpecification = next.enableMultiSpecification,
                                                 .enableMultiUnits = next.enableMultiUnits,
                                                 .inventoryForm = next.inventoryForm,
                                                 .specificationSkus = next.specificationSkus,
                                                 .unitConversions = next.unitConversions});
}

// --- steps and basic information

void GoodsCreateEditBloc::onChangeStep(const gce::ChangeStep& event) {
    // Step and tab go through emitWith and not changeDirty: moving about the wizard is no edit of
    // the goods.
    emitWith(&GoodsCreateEditState::currentStep, event.step);
}

void GoodsCreateEditBloc::onChangeTab(const gce::ChangeTab& event) {
    emitWith(&GoodsCreateEditState::currentTab, event.tab);
}

void GoodsCreateEditBloc::onChangeProductName(const gce::ChangeProductName& event) {
    changeDirty([&](auto& next) { next.basicForm = next.basicForm->copyWith({.productName = event.value}); });
}

void GoodsCreateEditBloc::onChangeProductNumber(const gce::ChangeProductNumber& event) {
    changeDirty(
        [&](auto& next) { next.basicForm = next.basicForm->copyWith({.productNumber = event.value}); });
}

void GoodsCreateEditBloc::onChangeCategory(const gce::ChangeCategory& event) {
    // changeDirty hands the lambda the next state to alter. The form in it is immutable, so an
    // edit swaps in a copy with the named fields changed and leaves the form of the former state
    // as it was.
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
        // Comes after both the unit and the emptied conversions are in place, as the price and
        // barcode rows are derived from the two together.
        rebuildRows(next);
    });
}

void GoodsCreateEditBloc::onChangeDescription(const gce::ChangeDescription& event) {
    changeDirty([&](auto& next) { next.basicForm = next.basicForm->copyWith({.description = event.value}); });
}

void GoodsCreateEditBloc::onChangeCustomField(const gce::ChangeCustomField& event) {
    // Adds the entry if the field has none yet. Values typed before the definitions arrive are
    // kept here too, and loadedState sorts out which of them have a definition.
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
        // The conversions themselves are left in place when the switch goes off; the rebuild gets
        // the flag along with them and decides which rows result.
        next.enableMultiUnits = event.enabled;
        rebuildRows(next);
    });
}

void GoodsCreateEditBloc::onChangeUnitConversionUnit(const gce::ChangeUnitConversionUnit& event) {
    if (!goodsHasIndex(state().unitConversions, event.index)) return;
    changeDirty([&](auto& next) {
        // old refers into the row about to be replaced. That holds because the new row is built
        // from old.quantity before the list is assigned.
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
        // Puts the new quantity beside the old unit. Unlike the handlers for changing or clearing
        // the unit, this one leaves the price and barcode rows as they stand.
        next.unitConversions =
            goodsReplaceUnitConversion(next.unitConversions, event.index,
                                       makeImmutable<GoodsUnitConversionFormData>(old.unit, event.value));
    });
}

void GoodsCreateEditBloc::onClearUnitConversion(const gce::ClearUnitConversion& event) {
    if (!goodsHasIndex(state().unitConversions, event.index)) return;
    changeDirty([&](auto& next) {
        // An empty row takes the place of the old one and the list keeps its length, so the
        // indexes of later events stay right: after clearing row 0 of two, the other is still row
        // 1.
        next.unitConversions = goodsReplaceUnitConversion(next.unitConversions, event.index,
                                                          makeImmutable<GoodsUnitConversionFormData>());
        rebuildRows(next);
    });
}

void GoodsCreateEditBloc::onChangeBatchManagement(const gce::ChangeBatchManagement& event) {
    // shelf life needs batches: batches stay on while it is managed
    if (!event.enabled && state().inventoryForm->shelfLifeManagement) return;
    // Reached when batches are switched on, or switched off while shelf life is not managed. The
    // refused case returned above, without a new state.
    changeDirty([&](auto& next) {
        next.inventoryForm = next.inventoryForm->copyWith({.batchManagement = event.enabled});
    });
}

void GoodsCreateEditBloc::onChangeShelfLifeManagement(const gce::ChangeShelfLifeManagement& event) {
    changeDirty([&](auto& next) {
        // Changes carries just the fields that are set. Switching shelf life on forces batches on
        // with it, which keeps the rule that onChangeBatchManagement guards; switching it off
        // leaves batches as they were.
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
        // Rows are shared const objects, so the matching one is copied, changed and put back as a
        // new object. The others keep their pointers.
        for (auto& row : rows) {
            if (row->rowKey != event.rowKey) continue;
            auto changed = *row;
            changed.barcode = event.value;
            row = std::make_shared<const GoodsBarcodeRowFormData>(std::move(changed));
        }
        // The edited rows go through goodsSyncInventoryBarcode before the SKU loop below, which
        // reads the synced form and not the local rows, by then moved away.
        next.inventoryForm =
            goodsSyncInventoryBarcode(next.inventoryForm->copyWith({.barcodeRows = std::move(rows)}));
        // a SKU's barcode is that of its first unit that has one; clearing it keeps the former
        auto skus = next.specificationSkus;
        for (auto& sku : skus) {
            // The key ties a SKU to its barcode rows. For a SKU whose first row is blank and whose
            // second holds 123, the inner loop passes over the first and the SKU gets 123; if both
            // are blank, it keeps the barcode it had.
            const auto key = sku->rowKey();
            for (const auto& row : next.inventoryForm->barcodeRows) {
                // Trimming serves the blank test alone: a barcode of spaces counts as none, while
                // one with text is copied as typed, outer spaces included.
                if (row->skuKey != key || QString::fromStdString(row->barcode).trimmed().isEmpty()) continue;
                // Compared first so that a SKU whose barcode is unchanged keeps its object. The
                // break follows in either case, since the first filled row decides even when it
                // brings nothing new.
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
        // Two steps: the price is set on the rows with this key, then goodsSyncFormPrices brings
        // the form in line with its rows. The wholesale and retail handlers work the same way with
        // their own field.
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
        // Level prices live in the row alone, so this handler does without the goodsSyncFormPrices
        // pass of the three above.
        next.priceForm = goodsUpdatePriceRows(next.priceForm, event.rowKey, [&](const auto& row) {
            auto levels = row.levelPrices;
            // Sets the price for this level, adding it if the row had none, and keeps those of the
            // other levels. The map is copied first because the row is immutable.
            levels[event.priceLevelId] = event.value;
            return row.copyWith({.levelPrices = std::move(levels)});
        });
    });
}

void GoodsCreateEditBloc::onChangeSetPriceBySpecification(const gce::ChangeSetPriceBySpecification& event) {
    changeDirty([&](auto& next) {
        // Has to be read before the next line overwrites the flag. Otherwise a real switch would
        // look like no change and no prices would be carried over.
        const bool turned = next.priceForm->setPriceBySpecification != event.enabled;
        next.priceForm = next.priceForm->copyWith({.setPriceBySpecification = event.enabled});
        // Off to on carries the unit prices down to the SKU rows, and on to off carries the SKU
        // prices back up to the units. An event that repeats the present value carries nothing, so
        // it cannot overwrite prices typed since the switch.
        const auto carry = !turned         ? GoodsPriceCarry::none
                           : event.enabled ? GoodsPriceCarry::unitToSku
                                           : GoodsPriceCarry::skuToUnit;
        syncPriceRows(next, carry);
    });
}

void GoodsCreateEditBloc::onChangeSetPriceByLevel(const gce::ChangeSetPriceByLevel& event) {
    changeDirty([&](auto& next) {
        // Set before syncPriceRows, which passes the whole price form on and so gets the flag with
        // it.
        next.priceForm = next.priceForm->copyWith({.setPriceByLevel = event.enabled});
        syncPriceRows(next);
    });
}

void GoodsCreateEditBloc::onChangeSaleTaxRate(const gce::ChangeSaleTaxRate& event) {
    changeDirty([&](auto& next) {
        // The selection and its rate are stored together, the rate worked out from the selection,
        // so the two cannot drift apart. loadedState sets the same pair for the default tax.
        next.priceForm = next.priceForm->copyWith(
            {.saleTaxSelection = event.value, .saleTaxRate = event.value.aggregateRate()});
    });
}

void GoodsCreateEditBloc::onChangePurchaseTaxRate(const gce::ChangePurchaseTaxRate& event) {
    changeDirty([&](auto& next) {
        // As with the sale tax, the type and its rate are replaced in one step, here with the rate
        // the type itself carries.
        next.priceForm = next.priceForm->copyWith(
            {.purchaseTaxType = event.value, .purchaseTaxRate = event.value.taxRate});
    });
}

// --- handled by the load, the specification and the save

QCoro::Task<> GoodsCreateEditBloc::onInitial(const gce::Initial&) {
    // Taken before the first wait. While a request runs the bloc may be closed, so each wait in
    // this handler is followed by a test of the token before a member or the state is used.
    const auto alive = lifetime();
    emitWith(&GoodsCreateEditState::pageStatus, DataLoadingStatus::loading);
    try {
        // one request after another: the server's order of work is part of the contract
        auto etimsLoad = isEtimsEnabled(core_module::DI::tryGet<zq_http_kit::ApiService>());
        const std::optional<bool> etims = co_await std::move(etimsLoad);
        if (!alive) co_return;
        GoodsRepository repository;
        auto listsLoad = loadLists(repository, alive);
        auto lists = co_await std::move(listsLoad);
        // loadLists gives no value just when the bloc has gone meanwhile. Failed requests come
        // back as empty lists instead, so they do not end the load here.
        if (!alive || !lists) co_return;
        // Stays without a value when the check gave no answer; loadedState then leaves showEtims
        // as it was.
        lists->etims = etims;

        // One of these two gets filled: nextNumber when creating, loaded when editing. loadedState
        // tells the modes apart by which one has a value.
        std::optional<std::string> nextNumber;
        std::optional<GoodsCreateEditInitialData> loaded;
        if (!goodsId_) {
            if (const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>()) {
                // told what a save of an earlier program booked before a new number is offered
                auto telling = save_.tellLeftOver(*api);
                co_await std::move(telling);
                if (!alive) co_return;
            }
            auto numberLoad = loadNextNumber(repository);
            nextNumber = co_await std::move(numberLoad);
            if (!alive) co_return;
        } else {
            auto goodsLoad = loadGoods(repository, *goodsId_,
                                       {lists->categories, lists->brands, lists->units, lists->customFields});
            loaded = co_await std::move(goodsLoad);
            if (!alive) co_return;
            // loadGoods has already shown the server's message if there was one, so this just
            // turns the page to its failure view. Lists fetched so far are dropped, and the form
            // data in the state stays.
            if (!loaded) {
                auto failed = state();
                failed.pageStatus = DataLoadingStatus::failure;
                emit(std::move(failed));
                co_return;
            }
        }
        // The state is read here, after the last wait, and not at the start. What was typed or
        // chosen while the load ran is thus part of the state that the answers are laid over.
        emit(loadedState(state(), std::move(*lists), std::move(nextNumber), std::move(loaded)));
    } catch (const std::exception&) {
        // a malformed answer: the retry view, no message
        if (!alive) co_return;
        // The token was tested first because the exception can surface from a wait during which
        // the bloc went away.
        auto failed = state();
        failed.pageStatus = DataLoadingStatus::failure;
        emit(std::move(failed));
    }
}

// Combines the answers with the current state in one pass, so the page goes from loading to
// success in a single emit. Order matters: forms and options go in first, then the rows derived
// from them, then the dimensions on offer and the flags.
GoodsCreateEditState GoodsCreateEditBloc::loadedState(GoodsCreateEditState next, GoodsLoadedLists lists,
                                                      std::optional<std::string> nextNumber,
                                                      std::optional<GoodsCreateEditInitialData> loaded) {
    // values typed for definitions while the load ran stay
    std::map<std::string, std::string> values;
    // Walks the definitions and not the typed values, so a value without a definition is dropped
    // and a definition without a value starts empty. With x typed as 1 and definitions x and y,
    // the result is x = 1 and y = empty.
    for (const auto& field : lists.customFields) {
        const auto it = next.customFieldValueMap.find(field.field);
        values[field.field] = it == next.customFieldValueMap.end() ? std::string() : it->second;
    }
    next.customFieldValueMap = std::move(values);
    // The create path. Just the number and the default unit change, so a name or category entered
    // during the load survives.
    if (nextNumber) {
        GoodsBasicFormData::Changes changes{.productNumber = *nextNumber};
        // The first unit becomes the default. This must be read before the lists are moved into
        // the state further down.
        if (!lists.units.empty()) changes.unit = lists.units.front();
        next.basicForm = next.basicForm->copyWith(std::move(changes));
        // A new goods starts with the sale tax of the business configuration, if there is one;
        // otherwise the tax of the initial state stays.
        if (const auto config = core_module::DI::tryGet<RemoteConfigManager>()) {
            if (const auto& tax = config->businessConfig().saleTaxSelectionData)
                next.priceForm =
                    next.priceForm->copyWith({.saleTaxSelection = *tax, .saleTaxRate = tax->aggregateRate()});
        }
    }
    // The edit path. The saved goods replaces the forms as a whole, the custom field map built
    // above included, so entries made during the load give way to the stored ones.
    if (loaded) {
        next.basicForm = std::move(loaded->basicForm);
        next.hiddenForm = std::move(loaded->hiddenForm);
        next.etimsForm = std::move(loaded->etimsForm);
        next.priceForm = std::move(loaded->priceForm);
        next.inventoryForm = std::move(loaded->inventoryForm);
        next.unitConversions = std::move(loaded->unitConversions);
        next.specificationDimensions = std::move(loaded->specificationDimensions);
        next.specificationSkus = std::move(loaded->specificationSkus);
        next.enableMultiUnits = loaded->enableMultiUnits;
        next.enableMultiSpecification = loaded->enableMultiSpecification;
        next.enableSerialNumberManagement = loaded->enableSerialNumberManagement;
        next.markAsGift = loaded->markAsGift;
        next.customFieldValueMap = std::move(loaded->customFieldValueMap);
    }
    next.categoryOptions = std::move(lists.categories);
    next.brandOptions = std::move(lists.brands);
    next.unitOptions = std::move(lists.units);
    next.priceLevelOptions = std::move(lists.priceLevels);
    next.customFields = std::move(lists.customFields);
    // Needs the units, conversions, SKU rows and price levels already in next, which is why it
    // follows both branches and the option lists.
    rebuildRows(next);
    // Follows the edit branch because it merges the dimensions the goods already uses into those
    // on offer. attributeGroups is the one list not moved away above.
    next.availableSpecificationDimensions =
        mergeSpecificationDimensions(lists.attributeGroups, next.specificationDimensions);
    if (lists.etims) next.showEtims = *lists.etims;
    next.pageStatus = DataLoadingStatus::success;
    // The page has just been filled from the server, so there is nothing to save yet. This also
    // clears a mark left by edits made during the load.
    next.isDirty = false;
    return next;
}

QCoro::Task<std::optional<GoodsCreateEditBloc::GoodsLoadedLists>> GoodsCreateEditBloc::loadLists(
    GoodsRepository repository, core_module::BlocAlive alive) {
    // Lives in this coroutine's frame, and the lambdas below write into it by reference. That
    // holds because each task is awaited here before the function ends.
    GoodsLoadedLists lists;
    // one request after another: the server's order of work is part of the contract
    const std::vector<std::function<QCoro::Task<>()>> loads{
        [&] { return keepOptions(&lists.categories, repository.categoryRecord(), &goodsCategoryOptions); },
        [&] { return keepOptions(&lists.brands, repository.brandListAll(), &goodsBrandOptions); },
        [&] { return keepOptions(&lists.units, repository.unitRecord(), &goodsUnitOptions); },
        [&] {
            return keepOptions(&lists.priceLevels, repository.priceGradeListAll(), &goodsPriceLevelOptions);
        },
        [&] { return keepList(&lists.customFields, loadCustomFields(repository)); },
        [&] { return keepList(&lists.attributeGroups, loadAttributeGroups(repository)); }};
    // The entries are functions and not tasks because a QCoro task starts running as soon as it is
    // made. Calling them one at a time keeps the second request from leaving before the first is
    // answered.
    for (const auto& load : loads) {
        auto loading = load();
        co_await std::move(loading);
        // Stops the remaining requests once the bloc has gone; the lists gathered so far are
        // dropped.
        if (!alive) co_return std::nullopt;
    }
    co_return lists;
}

// Awaits one request and stores its rows as options. Answer is either the plain vector of rows or
// a page that holds them, and the choice is made at compile time. The target is written after the
// wait, so it must outlive the task.
template <class Answer, class Row>
QCoro::Task<> GoodsCreateEditBloc::keepOptions(GoodsOptionList* into, QCoro::Task<ErpResult<Answer>> request,
                                               GoodsOptionList (*toOptions)(const std::vector<Row>&)) {
    const auto result = co_await std::move(request);
    // A failure or a missing answer yields an empty list without a message, so one list that
    // cannot be fetched does not keep the wizard from opening.
    if (result.isLeft() || !result.right()) {
        *into = GoodsOptionList{};
    } else if constexpr (std::is_same_v<Answer, std::vector<Row>>) {
        *into = toOptions(*result.right());
    } else {
        *into = toOptions(result.right()->dataOrEmpty());
    }
}

// The counterpart of keepOptions for loaders that deal with failure themselves and hand back a
// finished list.
template <class List>
QCoro::Task<> GoodsCreateEditBloc::keepList(List* into, QCoro::Task<List> load) {
    *into = co_await std::move(load);
}

QCoro::Task<std::vector<CustomFieldEntity>> GoodsCreateEditBloc::loadCustomFields(
    GoodsRepository repository) {
    auto request = repository.goodsCustomFields();
    const auto result = co_await std::move(request);
    // Here a failure is told to the user, unlike in keepOptions, but the load still goes on with
    // no custom fields.
    if (result.isLeft()) {
        core_module::showToast(QString::fromStdString(result.left().message));
        co_return std::vector<CustomFieldEntity>{};
    }
    co_return result.right().value_or(std::vector<CustomFieldEntity>{});
}

QCoro::Task<std::vector<GoodsSpecificationDimensionFormData>> GoodsCreateEditBloc::loadAttributeGroups(
    GoodsRepository repository) {
    auto request = repository.attributeGroupListAll();
    const auto result = co_await std::move(request);
    // Failure, no answer and an empty answer end alike, without a message: there are simply no
    // dimensions to offer.
    if (result.isLeft() || !result.right() || result.right()->empty())
        co_return std::vector<GoodsSpecificationDimensionFormData>{};
    // Refers into result, which stays in the coroutine's frame across the waits below.
    const auto& groups = *result.right();
    // the groups without values ask for theirs all at once
    std::vector<std::optional<QCoro::Task<ErpResult<PageEntity<GoodsAttributeReferenceValueEntity>>>>>
        requests;
    // Runs parallel to groups, with one entry for each: a started request, or nothing where the
    // group brought its values. If just the second of three groups lacks values, the entries are
    // none, request, none.
    requests.reserve(groups.size());
    for (const auto& group : groups) {
        if (group.values.empty())
            requests.emplace_back(repository.attributeRecords(group.id));
        else
            requests.emplace_back(std::nullopt);
    }
    std::vector<GoodsSpecificationDimensionFormData> dimensions;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        auto values = groups[i].values;
        // Awaited in the order of the groups, so the dimensions come out in that order whichever
        // answer arrives first.
        if (requests[i]) {
            const auto page = co_await std::move(*requests[i]);
            // A failed request leaves the group without values. It is then left out by the test
            // below, and the other groups are not affected.
            values = page.isRight() && page.right() ? page.right()->dataOrEmpty()
                                                    : std::vector<GoodsAttributeReferenceValueEntity>{};
        }
        auto dimension = goodsDimensionOf(groups[i], values);
        // A group without values gives nothing to choose from, so it is not offered.
        if (!dimension.values.empty()) dimensions.push_back(std::move(dimension));
    }
    co_return dimensions;
}

QCoro::Task<std::optional<std::string>> GoodsCreateEditBloc::loadNextNumber(GoodsRepository repository) {
    auto request = repository.nextGoodsNumber();
    const auto result = co_await std::move(request);
    // Gives an empty string and not an empty optional. loadedState takes a set value as the sign
    // of create mode, so the default unit and tax are still applied when no number could be had.
    if (result.isLeft() || !result.right()) co_return std::string();
    co_return *result.right();
}

QCoro::Task<std::optional<GoodsCreateEditInitialData>> GoodsCreateEditBloc::loadGoods(
    GoodsRepository repository, int64_t goodsId, GoodsLoadedOptionLists lists) {
    auto picker = imagePickerController_;  // the bloc may be gone when the answer comes
    auto request = repository.crmAppGoodsInfoV3(goodsId);
    const auto result = co_await std::move(request);
    if (result.isLeft()) {
        core_module::showToast(QString::fromStdString(result.left().message));
        co_return std::nullopt;
    }
    // A successful answer without goods also counts as not loaded: onInitial shows the failure
    // view, here with no message before it.
    if (!result.right()) co_return std::nullopt;
    const auto& goods = *result.right();
    if (picker) {
        QStringList urls;
        for (const auto& url : goodsImagesFromInfo(goods)) urls << QString::fromStdString(url);
        // The images go to the picker and not into the state; save gets the image addresses from
        // its caller in turn.
        picker->setInitialUrls(urls);
    }
    co_return goodsInitialDataFromInfo(goods,
                                       {lists.categories, lists.brands, lists.units, lists.customFields});
}

// --- specifications

void GoodsCreateEditBloc::onReplaceSpecificationDimensions(const gce::ReplaceSpecificationDimensions& event) {
    changeDirty([&](auto& next) {
        // Changes the selection alone. The SKU rows stay as they are until a generation succeeds,
        // so the impact is reset to empty here.
        next.specificationDimensions = GoodsCreateEditSpecificationSelectionHelper::replaceDimensions(
            next.specificationDimensions, event.values);
        // values chosen in the picker stay offered
        next.availableSpecificationDimensions =
            mergeSpecificationDimensions(next.availableSpecificationDimensions, next.specificationDimensions);
        next.structureChangeImpact = GoodsStructureChangeImpactData::of({});
    });
}

void GoodsCreateEditBloc::onRemoveSpecificationDimension(const gce::RemoveSpecificationDimension& event) {
    changeDirty([&](auto& next) {
        // The dimension goes from the selection but remains among those on offer, so it can be
        // chosen again. The SKU rows are not touched.
        std::erase_if(next.specificationDimensions, [&](const auto& d) { return d.id == event.id; });
        next.structureChangeImpact = GoodsStructureChangeImpactData::of({});
    });
}

// Asks the server whether any of these SKUs is tied to other data, and answers true if the change
// may go ahead. It shows the reason for a refusal itself, so callers just stop. It blocks when the
// request fails, as the ties are then unknown.
QCoro::Task<bool> GoodsCreateEditBloc::checkSkuRelations(GoodsRepository repository,
                                                         std::vector<int64_t> savedSkuIds) {
    if (savedSkuIds.empty()) co_return true;  // rows never saved never block
    auto request = repository.existRelationData(std::move(savedSkuIds));
    const auto result = co_await std::move(request);
    if (result.isLeft()) {
        core_module::showToast(QString::fromStdString(result.left().message));
        co_return false;
    }
    if (result.right().value_or(false)) {
        core_module::showToast(erp_module::ErpTexts::current().sku_with_relation_cannot_be_changed());
        co_return false;
    }
    co_return true;
}

QCoro::Task<> GoodsCreateEditBloc::onGenerateSpecificationSkus(const gce::GenerateSpecificationSkus&) {
    if (state().isGeneratingSku) co_return;  // one generation at a time
    // Tested before the busy flag goes up, so a selection without attributes ends with a message
    // and has no flag to clear.
    auto attributes = goodsSkuAttributeList(state().specificationDimensions);
    if (attributes.empty()) {
        core_module::showToast(erp_module::ErpTexts::current().no_specification_information());
        co_return;
    }
    const auto alive = lifetime();
    {
        auto next = state();
        // Set through emit and not changeDirty, since being busy is no edit. From here on, the
        // ways out that leave the bloc alive have to clear it, or the test at the top would turn
        // away later generations.
        next.isGeneratingSku = true;
        emit(std::move(next));
    }
    GoodsRepository repository;
    // goodsId_ has no value for a new goods. The product number goes along as it is at the moment
    // of asking.
    auto request =
        repository.generateSkuData(std::move(attributes), goodsId_, state().basicForm->productNumber);
    const auto result = co_await std::move(request);
    if (!alive) co_return;
    // Starts from the state of the moment and clears just the flag, so edits made during the
    // request are kept.
    const auto stop = [this] {
        auto next = state();
        next.isGeneratingSku = false;
        emit(std::move(next));
    };
    if (result.isLeft()) {
        core_module::showToast(QString::fromStdString(result.left().message));
        stop();
        co_return;
    }
    // the selection and the rows may have changed while the server worked
    const auto generated = result.right().value_or(std::vector<SkuData>{});
    // Turns the server's answer into rows with the present selection and the present rows at hand,
    // so what existing rows hold can be matched to the new ones.
    auto rows = goodsGeneratedSkuRows(generated, state().specificationDimensions, state().specificationSkus);
    auto impact = GoodsCreateEditStructureHelper::impactOf(state().specificationSkus, rows);
    // Of the rows the new set affects, those with a saved id are checked. In a new goods there are
    // none, and checkSkuRelations then agrees without a request.
    auto check =
        checkSkuRelations(repository, goodsSavedSkuIds(state().specificationSkus, impact->affectedSkuKeys));
    const bool allowed = co_await std::move(check);
    if (!alive) co_return;
    if (!allowed) {
        stop();
        co_return;
    }
    // Rows, impact and flag change in one step, so no state shows new rows with the flag still up.
    // rebuildRows comes last because it derives prices and barcodes from the new rows.
    changeDirty([&](auto& next) {
        next.specificationSkus = std::move(rows);
        next.structureChangeImpact = std::move(impact);
        next.isGeneratingSku = false;
        rebuildRows(next);
    });
}

void GoodsCreateEditBloc::onChangeSpecificationSkuCode(const gce::ChangeSpecificationSkuCode& event) {
    changeDirty([&](auto& next) {
        auto skus = next.specificationSkus;
        for (auto& sku : skus) {
            if (sku->rowKey() != event.rowKey) continue;
            sku = sku->copyWith({.skuCode = event.value});
            // Taken after the code has changed. For a row keyed by its code, changing A1 to A2
            // moves its price and barcode rows from A1 to A2; for a row keyed otherwise, both keys
            // are equal and nothing is moved.
            const auto key = sku->rowKey();
            // a row keyed by its code takes its prices and barcodes along to the new key
            if (key != event.rowKey) {
                next.priceForm = goodsRekeyPriceRows(next.priceForm, event.rowKey, key);
                next.inventoryForm = goodsRekeyBarcodeRows(next.inventoryForm, event.rowKey, key);
            }
        }
        next.specificationSkus = std::move(skus);
    });
}

QCoro::Task<> GoodsCreateEditBloc::onDeleteSpecificationSku(const gce::DeleteSpecificationSku& event) {
    const auto& skus = state().specificationSkus;
    // At least one SKU row has to remain, so deleting needs two or more. Switching
    // multi-specification off is the way to drop the last one.
    if (skus.size() < 2) {
        core_module::showToast(erp_module::ErpTexts::current().The_last_product_cannot_be_deleted());
        co_return;
    }
    const auto found = std::find_if(skus.begin(), skus.end(),
                                    [&](const auto& sku) { return sku->rowKey() == event.rowKey; });
    if (found == skus.end()) co_return;
    const auto alive = lifetime();
    // The impact holds the key of the deleted row alone. The check is built from the same keys, so
    // the relations asked about are those of this row.
    auto impact = GoodsStructureChangeImpactData::of({event.rowKey});
    auto check = checkSkuRelations(GoodsRepository(), goodsSavedSkuIds(skus, impact->affectedSkuKeys));
    const bool allowed = co_await std::move(check);
    if (!alive || !allowed) co_return;
    changeDirty([&](auto& next) {
        // Looks for the row by key again and does not use the iterator found above: the list may
        // have been replaced while the check ran.
        std::erase_if(next.specificationSkus, [&](const auto& sku) { return sku->rowKey() == event.rowKey; });
        next.structureChangeImpact = std::move(impact);
        rebuildRows(next);
    });
}

// Drops the whole specification part in one change. onChangeMultiSpecification calls it once no
// saved SKU stands in the way.
void GoodsCreateEditBloc::applyMultiSpecificationOff() {
    changeDirty([&](auto& next) {
        std::vector<std::string> keys;
        // The keys must be gathered before the rows are cleared, as they become the impact
        // reported below.
        for (const auto& sku : next.specificationSkus) keys.push_back(sku->rowKey());
        // The specification step goes away with the switch, so a user standing on it is moved to
        // the price step. Step and tab are separate fields and are moved separately.
        if (next.currentStep == GoodsCreateEditStep::specification)
            next.currentStep = GoodsCreateEditStep::price;
        if (next.currentTab == GoodsCreateEditStep::specification)
            next.currentTab = GoodsCreateEditStep::price;
        next.enableMultiSpecification = false;
        next.specificationDimensions.clear();
        next.specificationSkus.clear();
        // Without SKU rows there is nothing to price by specification, so this flag goes down
        // before the rows are rebuilt.
        next.priceForm = next.priceForm->copyWith({.setPriceBySpecification = false});
        next.structureChangeImpact = GoodsStructureChangeImpactData::of(std::move(keys));
        rebuildRows(next);
    });
}

QCoro::Task<> GoodsCreateEditBloc::onChangeMultiSpecification(const gce::ChangeMultiSpecification& event) {
    // Switching on removes nothing, so it needs no check and takes effect at once. SKU rows come
    // later, from a generation.
    if (event.enabled) {
        changeDirty([&](auto& next) {
            next.enableMultiSpecification = true;
            rebuildRows(next);
        });
        co_return;
    }
    // switching off drops every SKU row: saved SKUs that documents use must not go silently
    std::vector<std::string> keys;
    for (const auto& sku : state().specificationSkus) keys.push_back(sku->rowKey());
    auto saved = goodsSavedSkuIds(state().specificationSkus, keys);
    // Rows that were never saved have no id, so nothing can depend on them and the switch takes
    // effect without asking the server.
    if (saved.empty()) {
        applyMultiSpecificationOff();
        co_return;
    }
    const auto alive = lifetime();
    auto check = checkSkuRelations(GoodsRepository(), std::move(saved));
    const bool allowed = co_await std::move(check);
    // On a refusal no state is emitted and multi-specification stays on with its rows.
    if (!alive || !allowed) co_return;
    applyMultiSpecificationOff();
}

// Fetches the values of one dimension for the caller and leaves the state of the bloc alone. The
// dimension is taken by value, so it is still at hand after the wait, and it is handed back
// unchanged if the request fails.
QCoro::Task<GoodsSpecificationDimensionFormData> GoodsCreateEditBloc::loadSpecificationDimensionValues(
    GoodsSpecificationDimensionFormData dimension) {
    GoodsRepository repository;
    auto request = repository.attributeRecords(dimension.id);
    const auto result = co_await std::move(request);
    if (result.isLeft()) {
        core_module::showToast(QString::fromStdString(result.left().message));
        co_return dimension;
    }
    // Wraps the fetched values in a group with the id and name of the given dimension, so that the
    // merge below can match the two.
    const auto loaded = goodsDimensionOf(
        {{dimension.id, dimension.name, false}, {}},
        result.right() ? result.right()->dataOrEmpty() : std::vector<GoodsAttributeReferenceValueEntity>{});
    // One dimension merged with its own counterpart gives a list whose first entry is the result.
    // front() relies on the merge keeping the given dimension, even when no values came.
    co_return mergeSpecificationDimensions({dimension}, {loaded}).front();
}

// Sends the goods to the server and tells the caller how it went. The state is not changed on
// either outcome, so a failed save leaves the form as it was filled in.
QCoro::Task<GoodsCreateEditSaveResult> GoodsCreateEditBloc::save(std::vector<std::string> imageUrls) {
    // the body is the state of this moment; later events do not reach it
    auto body = goodsBuildSavePayload(state(), imageUrls);
    // Copied before the wait; what follows it uses locals alone, so the save can finish and report
    // even if the bloc has gone.
    const auto fallbackId = goodsId_;
    GoodsRepository repository;
    // The last argument tells the repository whether this is an edit. save_ is the same object
    // that onInitial asks about a left-over save.
    auto request = repository.saveGoods(std::move(body), save_, goodsId_.has_value());
    const auto result = co_await std::move(request);
    if (result.isLeft()) {
        core_module::showToast(QString::fromStdString(result.left().message));
        co_return GoodsCreateEditSaveResult{false, 0};
    }
    core_module::showToast(erp_module::ErpTexts::current().save_succ());
    // The id in the answer comes first, then that of the goods being edited, then 0. Editing goods
    // 42 with no id in the answer gives 42; creating with no id gives success with 0, so callers
    // must read the success flag and not the id.
    const auto id = result.right() ? result.right() : fallbackId;
    co_return GoodsCreateEditSaveResult{true, id.value_or(0)};
}

}  // namespace erp_module
