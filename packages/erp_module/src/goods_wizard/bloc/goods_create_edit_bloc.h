#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_event.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"
#include "erp_module/src/goods_wizard/bloc/goods_wizard_rows.h"
#include "erp_module/src/http/erp_document_save.h"
#include "erp_module/src/http/goods_repository.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core_module {
class PavuFilePickerController;
}

namespace erp_module {

// The goods wizard's state holder: creates a goods (no id) or edits the goods of the id. It starts
// its initial load itself. The field handlers store what they are sent, untrimmed and unchecked
// (the page checks a step when it is left); every handler but the step and tab changes marks the
// wizard dirty. Awaiting handlers merge their answers into the state current when they arrive.
class GoodsCreateEditBloc : public core_module::BaseBloc<GoodsCreateEditEvent, GoodsCreateEditState> {
public:
    explicit GoodsCreateEditBloc(std::optional<int64_t> goodsId);
    ~GoodsCreateEditBloc() override;

    const std::optional<int64_t>& goodsId() const { return goodsId_; }
    // The goods images (album and camera, at most 10, compressed); released with the bloc.
    const std::shared_ptr<core_module::PavuFilePickerController>& imagePickerController() const {
        return imagePickerController_;
    }

    // The dimension with its values, for the specification picker.
    QCoro::Task<GoodsSpecificationDimensionFormData> loadSpecificationDimensionValues(
        GoodsSpecificationDimensionFormData dimension);
    // Posts the state of the moment with these image addresses; toasts the outcome, emits nothing.
    QCoro::Task<GoodsCreateEditSaveResult> save(std::vector<std::string> imageUrls);

    static constexpr int kMaxImages = 10;

private:
    using Ev = GoodsCreateEditEvent;

    QCoro::Task<> onInitial(const goods_create_edit::Initial& event);
    void onChangeStep(const goods_create_edit::ChangeStep& event);
    void onChangeTab(const goods_create_edit::ChangeTab& event);
    void onChangeProductName(const goods_create_edit::ChangeProductName& event);
    void onChangeProductNumber(const goods_create_edit::ChangeProductNumber& event);
    void onChangeCategory(const goods_create_edit::ChangeCategory& event);
    void onChangeBrand(const goods_create_edit::ChangeBrand& event);
    void onChangeUnit(const goods_create_edit::ChangeUnit& event);
    void onChangeDescription(const goods_create_edit::ChangeDescription& event);
    void onChangeCustomField(const goods_create_edit::ChangeCustomField& event);
    void onChangeUnitConversionUnit(const goods_create_edit::ChangeUnitConversionUnit& event);
    void onChangeUnitConversionQuantity(const goods_create_edit::ChangeUnitConversionQuantity& event);
    void onClearUnitConversion(const goods_create_edit::ClearUnitConversion& event);
    void onChangeEtimsProductType(const goods_create_edit::ChangeEtimsProductType& event);
    void onChangeEtimsPackagingUnit(const goods_create_edit::ChangeEtimsPackagingUnit& event);
    void onChangeEtimsQuantityUnit(const goods_create_edit::ChangeEtimsQuantityUnit& event);
    void onChangeEtimsOriginCountry(const goods_create_edit::ChangeEtimsOriginCountry& event);
    void onChangeEtimsItemClassificationCode(
        const goods_create_edit::ChangeEtimsItemClassificationCode& event);
    void onReplaceSpecificationDimensions(const goods_create_edit::ReplaceSpecificationDimensions& event);
    void onRemoveSpecificationDimension(const goods_create_edit::RemoveSpecificationDimension& event);
    QCoro::Task<> onGenerateSpecificationSkus(const goods_create_edit::GenerateSpecificationSkus& event);
    void onChangeSpecificationSkuCode(const goods_create_edit::ChangeSpecificationSkuCode& event);
    QCoro::Task<> onDeleteSpecificationSku(const goods_create_edit::DeleteSpecificationSku& event);
    void onChangePriceRowPurchasePrice(const goods_create_edit::ChangePriceRowPurchasePrice& event);
    void onChangePriceRowWholesalePrice(const goods_create_edit::ChangePriceRowWholesalePrice& event);
    void onChangePriceRowRetailPrice(const goods_create_edit::ChangePriceRowRetailPrice& event);
    void onChangePriceRowLevelPrice(const goods_create_edit::ChangePriceRowLevelPrice& event);
    void onChangeSetPriceBySpecification(const goods_create_edit::ChangeSetPriceBySpecification& event);
    void onChangeSetPriceByLevel(const goods_create_edit::ChangeSetPriceByLevel& event);
    void onChangeSaleTaxRate(const goods_create_edit::ChangeSaleTaxRate& event);
    void onChangePurchaseTaxRate(const goods_create_edit::ChangePurchaseTaxRate& event);
    void onChangeBatchManagement(const goods_create_edit::ChangeBatchManagement& event);
    void onChangeShelfLifeManagement(const goods_create_edit::ChangeShelfLifeManagement& event);
    void onChangeShelfLifeDays(const goods_create_edit::ChangeShelfLifeDays& event);
    void onChangeEarlyWarningDays(const goods_create_edit::ChangeEarlyWarningDays& event);
    void onChangeInventoryBarcode(const goods_create_edit::ChangeInventoryBarcode& event);
    void onChangeMultiUnits(const goods_create_edit::ChangeMultiUnits& event);
    QCoro::Task<> onChangeMultiSpecification(const goods_create_edit::ChangeMultiSpecification& event);
    void onChangeSerialNumberManagement(const goods_create_edit::ChangeSerialNumberManagement& event);
    void onChangeMarkAsGift(const goods_create_edit::ChangeMarkAsGift& event);

    // The current state with one change, marked dirty.
    template <class Change>
    void changeDirty(Change change) {
        auto next = state();
        change(next);
        next.isDirty = true;
        emit(std::move(next));
    }
    // What the seven loads of the initial load give.
    struct GoodsLoadedLists {
        std::optional<bool> etims;  // none: the status request failed
        GoodsOptionList categories;
        GoodsOptionList brands;
        GoodsOptionList units;
        GoodsOptionList priceLevels;
        std::vector<CustomFieldEntity> customFields;
        std::vector<GoodsSpecificationDimensionFormData> attributeGroups;
    };
    struct GoodsLoadedOptionLists {
        GoodsOptionList categories;
        GoodsOptionList brands;
        GoodsOptionList units;
        std::vector<CustomFieldEntity> customFields;
    };
    // The load's last state, built on the state current after the last answer.
    static GoodsCreateEditState loadedState(GoodsCreateEditState next, GoodsLoadedLists lists,
                                            std::optional<std::string> nextNumber,
                                            std::optional<GoodsCreateEditInitialData> loaded);
    // The lists of the initial load; none once the bloc closed.
    static QCoro::Task<std::optional<GoodsLoadedLists>> loadLists(GoodsRepository repository,
                                                                  core_module::BlocAlive alive);
    // A list's options kept in `into`; none when its request fails.
    template <class Answer, class Row>
    static QCoro::Task<> keepOptions(GoodsOptionList* into, QCoro::Task<ErpResult<Answer>> request,
                                     GoodsOptionList (*toOptions)(const std::vector<Row>&));
    template <class List>
    static QCoro::Task<> keepList(List* into, QCoro::Task<List> load);
    static QCoro::Task<std::vector<CustomFieldEntity>> loadCustomFields(GoodsRepository repository);
    static QCoro::Task<std::vector<GoodsSpecificationDimensionFormData>> loadAttributeGroups(
        GoodsRepository repository);
    static QCoro::Task<std::optional<std::string>> loadNextNumber(GoodsRepository repository);
    // Also hands the goods' images to the picker; none after a toast when the read fails.
    QCoro::Task<std::optional<GoodsCreateEditInitialData>> loadGoods(GoodsRepository repository,
                                                                     int64_t goodsId,
                                                                     GoodsLoadedOptionLists lists);

    // Allowed unless a saved SKU among the affected rows is used by documents (or the question
    // fails); a refusal is toasted.
    static QCoro::Task<bool> checkSkuRelations(GoodsRepository repository, std::vector<int64_t> savedSkuIds);
    // Switching multiple specifications off, on the state current now.
    void applyMultiSpecificationOff();

    // The price rows again from the state's units, SKUs and levels.
    static void syncPriceRows(GoodsCreateEditState& next, GoodsPriceCarry carry = GoodsPriceCarry::none);
    // The state with both row lists rebuilt from its own structure.
    static void rebuildRows(GoodsCreateEditState& next, GoodsPriceCarry carry = GoodsPriceCarry::none);

    std::optional<int64_t> goodsId_;
    ErpDocumentSave save_;  // the create's request id, kept across tries
    std::shared_ptr<core_module::PavuFilePickerController> imagePickerController_;
};

}  // namespace erp_module
