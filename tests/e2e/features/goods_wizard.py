"""The goods wizard: a new goods from the Products tab's "+", through its steps to Save."""

from pavu_e2e import ERP_GOODS, _editable, checked, erp_tab, wait_for

# Seeded lists: categories (seed/category_record.json), units (unit_record.json), taxes
# (tax_type_dropdown_1.json).
NEW_GOODS = "Sunrise Maize Flour 2kg"


def step_erp_goods_created(run):
    """Products → "+" opens "Add Product" on its first step; a name, a category and a unit from their
    sheets, Next through the steps (eTIMS shows: the seed company reports to it, its codes from their
    sheets), the prices and the sales tax from its sheet, Save on the last step: "Save Success", the new
    goods' detail in the wizard's place, and its back on the list."""
    import pyatspi
    create_goods(run, NEW_GOODS)
    run.press("Back")
    run.wait_node(ERP_GOODS[0], pyatspi.ROLE_PUSH_BUTTON)  # the list, read again from its first page
    erp_tab(run, "Home")


def create_goods(run, name, wholesale="100", retail="120", tax="Tax 1 (1%)"):
    """The wizard from the Products tab's "+" to the saved goods' detail, taxed by `tax` (a row of the
    sales tax sheet)."""
    import pyatspi
    erp_tab(run, "Products")
    run.press("Add goods")
    run.wait_node("Add Product", pyatspi.ROLE_LABEL)
    run.wait_gone("Previous")  # the first step has no way back
    run.type_into("Product Name", name)
    run.press("Category")
    run.press("Flour")  # a row of the category sheet, which closes with the choice
    run.wait_gone("Cooking oil", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Unit of Measure")
    run.press("Piece")
    run.wait_gone("Dozen", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Next")
    run.wait_node("Previous", pyatspi.ROLE_PUSH_BUTTON)
    if run.find("Finished Products", pyatspi.ROLE_PUSH_BUTTON) is not None:
        choose_etims_codes(run)
        run.press("Next")
    run.type_into("Wholesale Price", wholesale)  # required while the company reports to eTIMS
    run.type_into("Retail Price", retail)
    run.press("Sales Tax")
    run.press(tax)
    run.wait_gone("Tax 2 (2%)" if tax != "Tax 2 (2%)" else "Tax 3 (3%)", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Next")
    run.wait_node("Barcode Item 1", pyatspi.ROLE_TEXT)
    run.press("Save")
    run.wait_node("Save Success")
    # the new goods' detail takes the wizard's place; its back returns to the reloaded list
    run.wait_gone("Add Product", pyatspi.ROLE_LABEL)
    run.wait_node(name)


def choose_etims_codes(run):
    """The four codes of the eTIMS step from the tax authority's lists (seed/etims_*.json)."""
    import pyatspi
    for field, choice in (("Packaging Unit", "Pack 1"), ("Quantity Unit", "Unit 1"),
                          ("Origin Country", "Kenya"), ("Item Classification Code", "Class 1")):
        run.press(field)
        run.press(choice)
        run.wait_gone(choice, pyatspi.ROLE_PUSH_BUTTON)


def step_erp_goods_edit_loaded(run):
    """A listed goods' detail → "Edit Product" opens the wizard's tabs with the goods' own name and number
    in their fields (the goods read into the forms; seed/crm_app_goods_info_v3.json); Back, with nothing
    changed, asks nothing and returns to the detail, then to the list."""
    import pyatspi
    erp_tab(run, "Products")
    run.press(ERP_GOODS[0])
    run.wait_node("Products Details", pyatspi.ROLE_LABEL)
    run.press("Edit Product", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Edit Product", pyatspi.ROLE_LABEL)
    for field, text in (("Product Name", "Maize Flour"), ("Product No.", "G000501")):
        wait_for(f"the goods' {field} in the wizard", lambda: next(iter(run.find_matching(
            lambda n: n.name == field and _editable(n) and n.queryText().getText(0, -1) == text,
            first=True)), None))
    run.press("Back")
    run.wait_gone("Edit Product", pyatspi.ROLE_LABEL)
    run.wait_node("Products Details", pyatspi.ROLE_LABEL)
    run.press("Back")
    run.wait_gone("Products Details", pyatspi.ROLE_LABEL)
    run.wait_node(ERP_GOODS[0], pyatspi.ROLE_PUSH_BUTTON)
    erp_tab(run, "Home")


SPEC_GOODS = "Kitenge Shirt"


def step_erp_goods_with_specifications(run):
    """A goods in two specifications: Multi-Specification on, "+ Specification" opens the picker on its
    first dimension, two colours and a size ticked (the values asked of the server as each dimension shows:
    seed/routes.d/goods_wizard.json), Confirm, "Generated SKUs" makes one SKU per combination, then the
    prices, Save; the wizard opened again from the goods' detail reads both dimensions and both SKUs back."""
    import pyatspi
    erp_tab(run, "Products")
    run.press("Add goods")
    run.wait_node("Add Product", pyatspi.ROLE_LABEL)
    run.type_into("Product Name", SPEC_GOODS)
    run.press("Category")
    run.press("Flour")
    run.wait_gone("Cooking oil", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Unit of Measure")
    run.press("Piece")
    run.wait_gone("Dozen", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Multi-Specification", pyatspi.ROLE_CHECK_BOX)
    wait_for("Multi-Specification on", lambda: checked(run.find("Multi-Specification", pyatspi.ROLE_CHECK_BOX)))
    run.press("Next")
    run.wait_node("Previous", pyatspi.ROLE_PUSH_BUTTON)
    if run.find("Finished Products", pyatspi.ROLE_PUSH_BUTTON) is not None:
        choose_etims_codes(run)
        run.press("Next")
    run.wait_node("No Specification information", pyatspi.ROLE_LABEL)
    run.press("+ Specification")
    run.wait_node("Add Specification", pyatspi.ROLE_LABEL)
    for value in ("Red", "Blue"):  # the first dimension, Color, shows first
        run.press(value, pyatspi.ROLE_CHECK_BOX)
    run.press("Size")
    run.press("S", pyatspi.ROLE_CHECK_BOX)
    run.press("Confirm (3)")
    run.wait_gone("Add Specification", pyatspi.ROLE_LABEL)
    run.wait_node("Delete Color")
    run.wait_node("Delete Size")
    run.press("Generated SKUs")
    for number in (1, 2):
        run.wait_node(f"SKU No. {number}", pyatspi.ROLE_TEXT)
    run.wait_node("Red / S", pyatspi.ROLE_LABEL)
    run.wait_node("Blue / S", pyatspi.ROLE_LABEL)
    run.press("Next")
    run.type_into("Wholesale Price", "900")
    run.type_into("Retail Price", "1000")
    run.press("Sales Tax")
    run.press("Tax 1 (1%)")
    run.wait_gone("Tax 2 (2%)", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Next")
    run.wait_node("Barcode Item 2", pyatspi.ROLE_TEXT)
    run.press("Save")
    run.wait_node("Save Success")
    run.wait_gone("Add Product", pyatspi.ROLE_LABEL)
    run.wait_node(SPEC_GOODS)
    # read back: the wizard on the saved goods shows its dimensions and SKUs
    run.press("Edit Product", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Edit Product", pyatspi.ROLE_LABEL)
    run.press("Specification")
    run.wait_node("Delete Color")
    run.wait_node("Delete Size")
    run.wait_node("Red / S", pyatspi.ROLE_LABEL)
    run.wait_node("Blue / S", pyatspi.ROLE_LABEL)
    run.wait_gone("SKU No. 3", pyatspi.ROLE_TEXT)
    run.press("Back")
    run.wait_gone("Edit Product", pyatspi.ROLE_LABEL)
    run.press("Back")
    run.wait_node(ERP_GOODS[0], pyatspi.ROLE_PUSH_BUTTON)
    erp_tab(run, "Home")


STEPS = [
    ("the ERP goods created", step_erp_goods_created),
    ("the ERP goods read into the wizard", step_erp_goods_edit_loaded),
    ("the ERP goods with specifications created", step_erp_goods_with_specifications),
]
