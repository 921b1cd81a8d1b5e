"""Every shipped language, signed in as a cashier and as an ERP user, audited on the main screens at the
desktop widths (AUDIT_WIDE_SIZES) and at the narrow one: the cashier with a cart, the settlement and the
payment result, the orders list with an order's detail, the refund list, a member on the Customer tab,
the shift and the settings; the ERP home, its customer list and the new customer's editor (in Arabic
the goods list, the sales orders and a customer's detail with its phone too); the narrow home, cart,
settlement and payment result. The cart's date calendar closes on Escape in every language. No control
under 40 px, none nameless, no name twice in a view; no table that cuts a column without a side scroll
bar to reach it (a column's extents against the table's); in Arabic no ERP figure with its unit or sign outside an isolated left-to-right run; the narrow
Daily Report counts the day's sales. The table of controls and faults per language and width goes to
languages-audit.txt."""

import os
import re

from pavu_e2e import (AUDIT_WIDE_SIZES, ACCOUNT_EMAIL, ACCOUNT_PASSWORD, ERP_COMPANY, ERP_CUSTOMERS,
                      ERP_DASHBOARD_MARK, ERP_GOODS, MEMBER_OWING, NARROW_WIDTH, ORDER_PART_PAID,
                      SALES_PERSON, SINGLE_SKU_GOODS, StepFailed, audit_counted, cart_line,
                      erp_tab, in_narrow_window, language_texts, show_at_size,
                      step_enterprise_company_and_store, wait_for)

# Each language by the name its entry has in the sign-in's language menu, in the order audited.
LANGUAGE_LABELS = {"en": "English", "fr": "Français", "pt": "Português", "ar": "عربي", "zh": "中文"}
LANGUAGE_NAMES = {"en": "English", "fr": "French", "pt": "Portuguese", "ar": "Arabic", "zh": "Chinese"}
LAST_LANGUAGE = list(LANGUAGE_LABELS)[-1]
NARROW_SIZE = (NARROW_WIDTH, 900)
# The seeded customer whose detail shows a phone (tools/devserver/seed/customer_detail_30420.json).
DETAIL_CUSTOMER = "Mvua Agro Supplies"
DETAIL_PHONE = "+254733222333"


class LanguageAudit:
    """One language's walk through the screens; its rows of the run's table are "<code> <width>"."""

    def __init__(self, run, code):
        self.run = run
        self.code = code
        self.say = language_texts(run, code)
        self.table = run.__dict__.setdefault("languages_audit", {})

    def audit(self, screen, sizes=AUDIT_WIDE_SIZES):
        for width, height in sizes:
            show_at_size(self.run, width, height)
            self.audit_row(f"{self.code} {width}", screen)

    def audit_narrow(self, screen):
        self.audit_row(f"{self.code} {NARROW_WIDTH}", screen)

    def audit_row(self, row, screen):
        audit_counted(self.run, self.table, row, screen)
        self.table[row]["faults"].extend(f"{screen}: {cut}" for cut in cut_table_columns(self.run))
        if self.code == "ar" and screen.startswith("the ERP"):
            self.table[row]["faults"].extend(f"{screen}: {text}" for text in figures_read_backwards(self.run))

    # --- signing in and out

    def choose_language(self, shown):
        """On the sign-in, from the language `shown` to this one."""
        run = self.run
        if shown != self.code:
            run.press(LANGUAGE_LABELS[shown])
            run.press(LANGUAGE_LABELS[self.code])
        run.wait_node(self.say["login_t"])

    def sign_in(self, mark, company=None):
        run, say = self.run, self.say
        run.type_into(say["email_address"], ACCOUNT_EMAIL)
        run.type_into(say["password_t"], ACCOUNT_PASSWORD)
        run.press(say["login_t"])
        run.wait_node(say["choose_your_enterprise"])
        step_enterprise_company_and_store(run, mark, say=say, company=company)

    def sign_out_of_pos(self):
        run, say = self.run, self.say
        run.press(say["logout_t"])
        run.press(say["confirm_t"])
        run.wait_node(say["login_t"])

    def sign_out_of_erp(self):
        """The home header's avatar opens the account, its user card the profile, whose Sign Out asks first."""
        import pyatspi
        run, say = self.run, self.say
        erp_tab(run, say["home"])
        company = run.wait_node(ERP_COMPANY, pyatspi.ROLE_PUSH_BUTTON)
        header = company.parent
        avatar = wait_for("the home header's avatar", lambda: next(iter(run.find_matching(
            lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name and n.name != ERP_COMPANY,
            root=header, first=True)), None))
        run.activate(avatar)
        run.press(say["my_profile"])  # the account page's card of the user
        run.press(say["logout_t"])
        run.press(say["confirm_t"])
        run.wait_node(say["login_t"])

    # --- the POS dashboard

    def navigation(self, key):
        """Presses the dashboard navigation's entry of the text `key`."""
        run, say = self.run, self.say
        beside = lambda n: run.find(say["store_operations"], root=n.parent.parent) is not None
        run.press_where(f"the navigation's {say[key]!r}", lambda n: n.name == say[key] and beside(n))

    def pos_screens(self):
        import pyatspi
        run, say = self.run, self.say
        self.navigation("cashier_t")
        press_goods(run)
        wait_for("the tapped goods in the cart", lambda: cart_line(run, SINGLE_SKU_GOODS))
        self.audit("the cashier with a cart")
        if self.code == "ar":
            show_at_size(run, *AUDIT_WIDE_SIZES[0])
            run.environment.screenshot("arabic-goods-tile")
        self.cart_calendar_closed_by_escape()
        self.sale_paid_in_cash()
        self.navigation("orders_t")
        order = wait_for(f"the sale {ORDER_PART_PAID} in the order list", lambda: next(iter(run.find_matching(
            lambda n: n.name == ORDER_PART_PAID, first=True)), None))
        run.activate(order)
        run.wait_node(say["details"])
        self.audit("the orders list and an order's detail")
        if self.code == "ar":
            show_at_size(run, *AUDIT_WIDE_SIZES[0])
            run.environment.screenshot("arabic-order-detail")
        self.navigation("refund_t")
        # the newest sales come first: the day's sales fill the first page before this language's turn
        wait_for("a sale in the refund list", lambda: run.find_matching(
            lambda n: n.getRole() == pyatspi.ROLE_TABLE_CELL and re.fullmatch(r"PS\d+", n.name), first=True))
        self.audit("the refund list")
        self.navigation("member_t")
        run.type_into(say["phone_member_name"], MEMBER_OWING)
        run.press(MEMBER_OWING)
        run.wait_node(say["members_information"])
        self.audit("a member on the Customer tab")
        self.navigation("store_operations")
        run.press_where("the top bar's shift handover", lambda n: n.name.startswith(say["shift_handover"]))
        run.wait_node(say["live_ledger_overview"], pyatspi.ROLE_LABEL)
        self.audit("the shift")
        self.navigation("setting_t")
        run.wait_node(say["register_Date"], pyatspi.ROLE_LABEL)
        self.audit("the settings")

    def cart_calendar_closed_by_escape(self):
        """The cart's Date opens the calendar, which Escape closes, the cashier and its cart left under it."""
        import pyatspi
        run, say = self.run, self.say
        run.press(say["date"])
        run.wait_node(say["previous_month"], pyatspi.ROLE_PUSH_BUTTON)
        run.keys("Escape")
        run.wait_gone(say["previous_month"], pyatspi.ROLE_PUSH_BUTTON)
        wait_for("the cart under the closed calendar", lambda: cart_line(run, SINGLE_SKU_GOODS))

    def sale_paid_in_cash(self):
        """The cart's goods sold in cash: the sales person, the settlement, the payment result."""
        import pyatspi
        run, say = self.run, self.say
        seller = wait_for("the cart's sales person", lambda: (run.find_matching(
            lambda n: n.name == say["sales_person_t"] and n.getRole() == pyatspi.ROLE_PUSH_BUTTON) or [None])[-1])
        run.activate(seller)
        run.activate(wait_for(f"{SALES_PERSON!r} in the list", lambda: run.find(SALES_PERSON,
                                                                               pyatspi.ROLE_TABLE_CELL)))
        run.wait_gone(SALES_PERSON, pyatspi.ROLE_TABLE_CELL)
        run.press(say["check_out"])
        run.wait_node(say["amount_to_pay"])
        self.audit("the settlement")
        cash = run.wait_any([say["cash_t"], "Cash"])
        run.press(cash)
        run.wait_node(f"{say['amount']} {cash}")  # the cash line, the whole amount in it
        run.press(say["confirm_t"])
        # the result's print (the settlement's keypad has a Go Back of its own)
        run.wait_node(say["print_receipt"])
        self.audit("the payment result")
        run.press(say["go_back"])
        wait_for("the sold cart cleared", lambda: cart_line(run, SINGLE_SKU_GOODS) is None)

    def narrow_screens(self):
        """The narrow home, the cart, the settlement and the payment result of a cash sale."""
        import pyatspi
        run, say = self.run, self.say
        show_at_size(run, *NARROW_SIZE)
        run.wait_node(say["daily_report"], pyatspi.ROLE_LABEL)
        # the day's sales, this language's cash sale among them, in the Daily Report
        wait_for("the narrow Daily Report counting the day's sales",
                 lambda: (daily_report_figure(run, say["order_quantity"]) or 0) > 0)
        self.audit_narrow("home")
        run.environment.screenshot(f"narrow-home-{self.code}")
        run.press(say["cashier_t"])
        press_goods(run)
        bar = wait_for("the goods in the cart bar", lambda: next(iter(run.find_matching(
            lambda n: n.name.startswith(f"1 {say['items']}"), first=True)), None))
        run.press(bar.name)
        run.wait_node(say["check_out"])
        wait_for("the goods among the cart's lines", lambda: run.find_matching(
            lambda n: n.name.startswith(SINGLE_SKU_GOODS), first=True))
        self.audit_narrow("cart")
        run.press_where("the narrow cart's Check Out", lambda n: n.name == say["check_out"] and in_narrow_window(n))
        run.wait_node(say["amount_to_pay"], pyatspi.ROLE_LABEL)
        self.audit_narrow("settlement")
        run.press(run.wait_any([say["cash_t"], "Cash"]))
        run.press(say["confirm_t"])  # the amount page's, back onto the settlement
        run.press_where("the narrow settlement's Check Out", lambda n: n.name == say["check_out"] and
                        in_narrow_window(n) and n.getState().contains(pyatspi.STATE_ENABLED))
        run.wait_node(say["print_receipt"])
        self.audit_narrow("payment result")
        run.environment.screenshot(f"narrow-payment-result-{self.code}")
        while run.find(say["daily_report"], pyatspi.ROLE_LABEL) is None:
            run.press(say["back_t"])
            wait_for("the page before", lambda: run.find(say["print_receipt"]) is None)

    # --- the ERP

    def erp_screens(self):
        import pyatspi
        run, say = self.run, self.say
        erp_tab(run, say["home"])
        run.wait_node(ERP_COMPANY, pyatspi.ROLE_PUSH_BUTTON)
        self.audit("the ERP home")
        erp_tab(run, say["customers_t"])
        run.wait_node(ERP_CUSTOMERS[0], pyatspi.ROLE_PUSH_BUTTON)
        self.audit("the ERP customer list")
        run.press(say["create_customer"])
        run.wait_node(say["new_customers"], pyatspi.ROLE_LABEL)
        self.audit("the ERP customer editor")
        run.press(say["back_t"])
        run.wait_gone(say["new_customers"], pyatspi.ROLE_LABEL)
        if self.code == "ar":  # the lists whose figures carry units, codes and signs
            erp_tab(run, say["items"])
            run.wait_node(ERP_GOODS[0], pyatspi.ROLE_PUSH_BUTTON)
            self.audit("the ERP goods list")
            erp_tab(run, say["sales"])
            wait_for("a sales order in the list", lambda: run.find_matching(
                lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and "SO26" in n.name, first=True))
            self.audit("the ERP sales orders")
            erp_tab(run, say["customers_t"])
            run.press(DETAIL_CUSTOMER)
            run.wait_node(say["customer_details_t"], pyatspi.ROLE_LABEL)
            wait_for("the customer's phone in the overview", lambda: run.find_matching(
                lambda n: DETAIL_PHONE in n.name and n.getRole() == pyatspi.ROLE_LABEL, first=True))
            self.audit("the ERP customer detail")
            run.press(say["back_t"])
            run.wait_gone(say["customer_details_t"], pyatspi.ROLE_LABEL)
        erp_tab(run, say["home"])


def daily_report_figure(run, title):
    """The narrow home's Daily Report figure under `title`, as a number (None while not shown)."""
    import pyatspi
    label = run.find(title, pyatspi.ROLE_LABEL)
    card = label.parent if label is not None else None
    for index in range(card.childCount if card is not None else 0):
        figure = card.getChildAtIndex(index)
        text = figure.name.strip() if figure is not None else ""
        if figure != label and text.isdigit():
            return int(text)
    return None


# A figure joined to a Latin unit, code or sign ("KSh1,880.00", "148.5 Bag", "180-210/Bag", "+254..."):
# inside Arabic text it reads right only as an isolated left-to-right run (U+2066 ... U+2069).
FIGURE_WITH_UNIT = re.compile(r"[A-Za-z$€£+]+ ?\d[\d,.]*|\d[\d,.]* ?(?:[-/] ?\d[\d,.]*)?(?:[-/ ]?[A-Za-z%]+)")
ARABIC_LETTER = re.compile(r"[\u0600-\u06FF]")
# The last letter of a text: a figure after a Latin one sits inside a Latin text ("Kenyatta Avenue 12"),
# which reads left to right of itself.
LAST_LETTER = re.compile(r"([A-Za-z\u0600-\u06FF])[^A-Za-z\u0600-\u06FF]*$")


def figures_read_backwards(run):
    """The shown texts that mix Arabic with a figure and its unit or sign left out of an isolated run."""
    import pyatspi
    backwards = []
    for node, _ in run._walk():
        try:
            if node.getRole() not in (pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TABLE_CELL):
                continue
            name = node.name
        except Exception:  # gone since the walk met it
            continue
        if not ARABIC_LETTER.search(name):
            continue
        for match in FIGURE_WITH_UNIT.finditer(name):
            before = name[:match.start()]
            letter = LAST_LETTER.search(before)
            if letter and not ARABIC_LETTER.match(letter.group(1)):
                continue
            if before.count("\u2066") + before.count("\u2068") <= before.count("\u2069"):
                backwards.append(f"read backwards: {name!r}")
                break
    return backwards


def cut_table_columns(run):
    """The tables shown that cut a column, as a reader meets them: a column's title (or first cell) reaches
    past what the table shows of itself within its window, and the table shows no side scroll bar to
    reach the rest. The walk goes into no table but the one it measures."""
    import pyatspi
    cuts = []
    for index in range(run.app.childCount):
        window = run.app.getChildAtIndex(index)
        if window is None or not window.getState().contains(pyatspi.STATE_SHOWING):
            continue
        wx, _, ww, _ = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        stack = [window]
        while stack:
            node = stack.pop()
            try:
                role, count = node.getRole(), node.childCount
            except Exception:  # gone since the walk met it
                continue
            if role == pyatspi.ROLE_TABLE:
                cut = _cut_column(node, wx, wx + ww)
                if cut:
                    cuts.append(cut)
                continue
            for child_index in range(count):
                try:
                    child = node.getChildAtIndex(child_index)
                    if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
                        stack.append(child)
                except Exception:
                    continue
    return cuts


def _cut_column(table, window_left, window_right):
    """The first column of `table` past its shown extent, as "cut: table 'name' column 'title'", or None."""
    import pyatspi
    try:
        x, _, width, _ = table.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        left, right = max(x, window_left), min(x + width, window_right)
        count = table.childCount
        last = table.getChildAtIndex(count - 1) if count else None
        if (last is not None and last.getRole() == pyatspi.ROLE_SCROLL_BAR
                and last.getState().contains(pyatspi.STATE_SHOWING)):
            return None  # the side scroll bar, after the cells: the rest is reached sideways
        cells = table.queryTable()
        # the titles come first where the header shows, else the first row's cells
        columns = [table.getChildAtIndex(column) for column in range(min(cells.nColumns, count))]
        if not columns or columns[0] is None or columns[0].getRole() != pyatspi.ROLE_COLUMN_HEADER:
            columns = [cells.getAccessibleAt(0, column) for column in range(cells.nColumns)] if cells.nRows else []
        for column in columns:
            if column is None:
                continue
            cx, _, cw, _ = column.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if cw > 0 and (cx < left - 1 or cx + cw > right + 1):
                return f"cut: table {table.name!r} column {column.name!r}"
    except Exception:  # the table redrawn under the walk: the next screen's audit reads it again
        return None
    return None


def press_goods(run):
    """Presses the goods' tile; a grid that fills again after the sign-in may replace the tile between
    its finding and its press, which the next poll finds anew."""
    wait_for(f"a press on {SINGLE_SKU_GOODS!r}", lambda: run.press(SINGLE_SKU_GOODS))


def window_size(run):
    """The main window's size before the first of these steps, given back after each."""
    from Xlib import display
    if not hasattr(run, "languages_audit_size"):
        screen = display.Display(run.environment.display)
        try:
            geometry = run._shown_windows(screen)[0].get_geometry()
            run.languages_audit_size = (geometry.width, geometry.height)
        finally:
            screen.close()
    return run.languages_audit_size


def audited_language(code, shown_before):
    def step(run):
        run.audit_fails = True  # its dialogs (a sign-out's question) as well as its screens
        size = window_size(run)
        language = LanguageAudit(run, code)
        before = LanguageAudit(run, shown_before)
        before.sign_out_of_erp()
        language.choose_language(shown_before)
        try:
            language.sign_in(language.say["setting_t"])
            language.pos_screens()
            language.narrow_screens()
        finally:
            show_at_size(run, *size)
            write_table(run)
        language.sign_out_of_pos()
        language.sign_in(ERP_DASHBOARD_MARK, company=ERP_COMPANY)
        try:
            language.erp_screens()
        finally:
            show_at_size(run, *size)
        write_table(run)
    return step


def step_english_back(run):
    """Signed out, English chosen back, the ERP dashboard again; the languages' audits found nothing."""
    run.audit_fails = True
    english = LanguageAudit(run, "en")
    LanguageAudit(run, LAST_LANGUAGE).sign_out_of_erp()
    english.choose_language(LAST_LANGUAGE)
    english.sign_in(ERP_DASHBOARD_MARK, company=ERP_COMPANY)
    # every language's faults at once, the languages' walks not cut short by the first
    faults = [f"{row}: {fault}" for row, entry in run.__dict__.get("languages_audit", {}).items()
              for fault in entry["faults"]]
    if faults:
        raise StepFailed(f"the accessibility audit of the languages found {len(faults)}: " + "; ".join(faults))


def write_table(run):
    table = run.__dict__.get("languages_audit", {})
    with open(os.path.join(run.environment.out, "languages-audit.txt"), "w") as out:
        out.write(f"{'language width':16} controls  faults\n")
        for row, entry in table.items():
            out.write(f"{row:16} {entry['controls']:8}  {len(entry['faults']):6}\n")
        for row, entry in table.items():
            for fault in entry["faults"]:
                out.write(f"{row}: {fault}\n")


STEPS = [(f"the audit in {LANGUAGE_NAMES[code]}", audited_language(code, before)) for code, before in
         zip(LANGUAGE_LABELS, ["en"] + list(LANGUAGE_LABELS))] + [
    ("the audit's languages: English chosen back", step_english_back)]

