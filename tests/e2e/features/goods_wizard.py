"""The goods wizard: a new goods from the Products tab's "+", through its steps to Save."""

from pavu_e2e import StepFailed, erp_tab, wait_for  # noqa: F401  (StepFailed: raised by the helpers)

# Seeded lists: categories (seed/category_record.json), units (unit_record.json), taxes
# (tax_type_dropdown_1.json).
NEW_GOODS = "Sunrise Maize Flour 2kg"


def step_erp_goods_created(run):
    """Products → "+" opens "Add Product" on its first step; a name, a category and a unit from their
    sheets, Next through the steps (eTIMS shows: the seed company reports to it), a retail price and the
    sales tax from its sheet, then Save offered on the last step."""
    import pyatspi
    erp_tab(run, "Products")
    run.press("Add goods")
    run.wait_node("Add Product", pyatspi.ROLE_LABEL)
    run.wait_gone("Previous")  # the first step has no way back
    run.type_into("Product Name", NEW_GOODS)
    run.press("Category")
    run.press("Flour")  # a row of the category sheet, which closes with the choice
    run.wait_gone("Cooking oil", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Unit of Measure")
    run.press("Piece")
    run.wait_gone("Dozen", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Next")
    run.wait_node("Previous", pyatspi.ROLE_PUSH_BUTTON)
    if run.find("Finished Products", pyatspi.ROLE_PUSH_BUTTON) is not None:
        run.press("Next")  # the eTIMS step
    run.type_into("Retail Price", "120")
    run.press("Sales Tax")
    run.press("Tax 1 (1%)")
    run.wait_gone("Tax 2 (2%)", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Next")
    run.wait_node("Barcode Item 1", pyatspi.ROLE_TEXT)
    run.press("Save")
    leave_wizard(run)


def leave_wizard(run):
    """The wizard's back asks before dropping what was typed; Discard closes it onto the list."""
    import pyatspi
    if run.find("Add Product", pyatspi.ROLE_LABEL) is None:
        erp_tab(run, "Home")
        return
    run.press("Back")
    run.press("Discard")
    run.wait_gone("Add Product", pyatspi.ROLE_LABEL)
    erp_tab(run, "Home")


STEPS = [
    ("the ERP goods created", step_erp_goods_created),
]
