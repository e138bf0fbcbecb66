/*
 * Builds the list of places alone and drives it with simulated user input. Each action is a
 * ListInput made by clickOn, press, typing or committing. send turns it into a mouse click, a key
 * click, per-character key events or an input-method commit, all delivered synchronously. The `at`
 * times are only recorded here; the caller sets the list's clock before each send.
 * addUserSelectionRows lays these out as one data table shared by two tests.
 */
#include "list_box.h"

#include "form_definition.h"
#include "places.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

namespace tracuu::test {

// The definition must contain a control named listv. Only its size is used, not its position, and
// a negative tab order means no keyboard focus.
TTntListBox *listBoxAsDefined(QWidget *parent)
{
    // The settings the window gives the control from its definition, in the
    // window's order.
    const ControlDef &def = *TFORM1().control(QStringLiteral("listv"));
    auto *list = new TTntListBox(parent);
    list->setObjectName(def.name);
    list->setGeometry(QRect(QPoint(0, 0), def.bounds.size()));
    list->setListFont(def.font);
    list->setItemHeight(def.itemHeight);
    list->setItems(def.items);
    list->setFocusPolicy(def.tabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    return list;
}

QPoint rowCentre(const TTntListBox &list, int row)
{
    // Viewport coordinates: for a row scrolled out of view this point lies outside the viewport.
    return list.visualItemRect(list.item(row)).center();
}

void clickRow(TTntListBox &list, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Without scrolling first, a row below the visible page would be clicked outside the viewport
    // and miss.
    list.scrollToItem(list.item(row));
    QTest::mouseClick(list.viewport(), button, modifiers, rowCentre(list, row));
}

// Key_unknown carries no key code, so the widget must act on the event's text. Characters outside
// the Basic Multilingual Plane go as two surrogate events.
void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

void commitText(QWidget *widget, const QString &text)
{
    // A commit with an empty preedit, as an input method sends when it finishes a word.
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(widget, &e);
}

void composeText(QWidget *widget, const QString &preedit)
{
    // A preedit with no attributes and no commit string: the word is still being composed.
    QInputMethodEvent e(preedit, {});
    QCoreApplication::sendEvent(widget, &e);
}

ListInput clickOn(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Fields left unnamed keep the struct's defaults, such as at = 0 here and row = -1 in the
    // other makers.
    return {.kind = ListInput::rowClick, .row = row, .button = button, .modifiers = modifiers};
}

ListInput press(Qt::Key key, qint64 at)
{
    return {.kind = ListInput::keyPress, .key = key, .at = at};
}

ListInput typing(const QString &text, qint64 at)
{
    return {.kind = ListInput::typedText, .text = text, .at = at};
}

ListInput committing(const QString &word, qint64 at)
{
    return {.kind = ListInput::committedWord, .text = word, .at = at};
}

void send(TTntListBox &list, const ListInput &input)
{
    switch (input.kind) {
    case ListInput::rowClick: clickRow(list, input.row, input.button, input.modifiers); break;
    // Sent to the list itself, not its viewport, and with no modifiers.
    case ListInput::keyPress: QTest::keyClick(&list, input.key); break;
    case ListInput::typedText: typeText(&list, input.text); break;
    case ListInput::committedWord: commitText(&list, input.text); break;
    }
}

void addUserSelectionRows()
{
    // For each row, the inputs are sent in order, then the selected row and the number of clicks
    // raised are compared.
    QTest::addColumn<QList<ListInput>>("inputs");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("clicks");
    using L = QList<ListInput>;
    const Qt::MouseButton right = Qt::RightButton, middle = Qt::MiddleButton, left = Qt::LeftButton;
    // Looked up by label, so the expected row follows the catalogue.
    const int tamHiep = rowOf(u"Tam Hiệp Sạn Đạo (105)"); // the first label with a t

    QTest::newRow("mouse: first row") << L{clickOn(0)} << 0 << 1;
    QTest::newRow("mouse: two rows") << L{clickOn(0), clickOn(10)} << 10 << 2;
    // Clicking the row already selected raises no second click.
    QTest::newRow("mouse: the same row twice") << L{clickOn(tamHiep), clickOn(tamHiep)} << tamHiep << 1;
    QTest::newRow("mouse: last row") << L{clickOn(lastRow)} << lastRow << 1;
    QTest::newRow("mouse: right button selects nothing") << L{clickOn(5, right)} << -1 << 0;
    QTest::newRow("mouse: middle button selects nothing") << L{clickOn(5, middle)} << -1 << 0;
    QTest::newRow("mouse: right button keeps the row") << L{clickOn(3), clickOn(5, right)} << 3 << 1;
    QTest::newRow("mouse: middle button keeps the row") << L{clickOn(3), clickOn(5, middle)} << 3 << 1;
    QTest::newRow("mouse: Ctrl+click on the selected row")
        << L{clickOn(3), clickOn(3, left, Qt::ControlModifier)} << 3 << 1;
    QTest::newRow("mouse: Shift+click on the selected row")
        << L{clickOn(3), clickOn(3, left, Qt::ShiftModifier)} << 3 << 1;
    QTest::newRow("mouse: Ctrl+click on another row selects it")
        << L{clickOn(3), clickOn(8, left, Qt::ControlModifier)} << 8 << 2;
    // Shift does not extend the selection: only row 8 ends up selected.
    QTest::newRow("mouse: Shift+click on another row selects only it")
        << L{clickOn(3), clickOn(8, left, Qt::ShiftModifier)} << 8 << 2;

    QTest::newRow("keys: Down from nothing") << L{press(Qt::Key_Down)} << 0 << 1;
    QTest::newRow("keys: Down Down") << L{press(Qt::Key_Down), press(Qt::Key_Down)} << 1 << 2;
    QTest::newRow("keys: End") << L{press(Qt::Key_End)} << lastRow << 1;
    QTest::newRow("keys: End Home") << L{press(Qt::Key_End), press(Qt::Key_Home)} << 0 << 2;
    QTest::newRow("keys: End Up") << L{press(Qt::Key_End), press(Qt::Key_Up)} << lastRow - 1 << 2;
    // Up on row 0 neither moves nor clicks, so only Home's click counts.
    QTest::newRow("keys: Up on the first row") << L{press(Qt::Key_Home), press(Qt::Key_Up)} << 0 << 1;
    QTest::newRow("keys: Down on the last row") << L{press(Qt::Key_End), press(Qt::Key_Down)} << lastRow << 1;
    QTest::newRow("keys: Page Down Page Up")
        << L{press(Qt::Key_Home), press(Qt::Key_PageDown), press(Qt::Key_PageUp)} << 0 << 3;
    // A page is what the list's height shows: from no row, the first page
    // ends on Dược Vương Động (65).
    QTest::newRow("keys: Page Down from nothing")
        << L{press(Qt::Key_PageDown)} << rowOf(u"Dược Vương Động (65)") << 1;
    // Right and Left move like Down and Up.
    QTest::newRow("keys: Right from nothing") << L{press(Qt::Key_Right)} << 0 << 1;
    QTest::newRow("keys: Right Right Left")
        << L{press(Qt::Key_Right), press(Qt::Key_Right), press(Qt::Key_Left)} << 0 << 3;
    QTest::newRow("keys: Left on the first row") << L{press(Qt::Key_Home), press(Qt::Key_Left)} << 0 << 1;
    QTest::newRow("keys: End Left") << L{press(Qt::Key_End), press(Qt::Key_Left)} << lastRow - 1 << 2;
    QTest::newRow("keys: Right on the last row") << L{press(Qt::Key_End), press(Qt::Key_Right)} << lastRow << 1;

    const Qt::Key bs = Qt::Key_Backspace;
    QTest::newRow("typing: t selects the first label with it") << L{typing("t")} << tamHiep << 1;
    // 200 ms after the first t, the prefix becomes "tt". No label matches, so the row stays and no
    // click is raised.
    QTest::newRow("typing: tt within half a second matches nothing")
        << L{typing("t"), typing("t", 200)} << tamHiep << 1;
    // At 500 ms the prefix restarts as "t", and reselecting the same row raises a second click.
    QTest::newRow("typing: t again after half a second") << L{typing("t"), typing("t", 500)} << tamHiep << 2;
    QTest::newRow("typing: Backspace with an empty prefix") << L{press(bs)} << 0 << 1;
    QTest::newRow("typing: Backspace back to one letter")
        << L{typing("t"), typing("i", 100), press(bs, 200)} << tamHiep << 3;
    QTest::newRow("typing: Backspace to empty selects row 0") << L{typing("x"), press(bs, 100)} << 0 << 2;
    // A prefix with no match selects nothing and raises no click.
    QTest::newRow("typing: no label begins with z") << L{typing("z")} << -1 << 0;
    // The prefix "PH" matches "Phong" ignoring case.
    QTest::newRow("typing: a prefix ignoring case")
        << L{typing("P"), typing("H", 100)} << rowOf(u"Phong Đô Qủy Thành (95)") << 2;
    QTest::newRow("typing: hoa finds the first of Hoa and Hòa")
        << L{typing("h"), typing("o", 100), typing("a", 200)} << rowOf(u"Hoa Sơn (95)") << 3;
    // Lower-case đ matches upper-case Đ.
    QTest::newRow("typing: lower-case đ") << L{typing("đ")} << rowOf(u"Đại Tán Quan (55)") << 1;
    // Letters compare as typed: "co" begins no label, so the row "c" found stays.
    QTest::newRow("typing: co leaves the row of c")
        << L{typing("c"), typing("o", 100)} << rowOf(u"Cấm Địa Hậu Sơn (25)") << 1;
    QTest::newRow("typing: cô finds Cô")
        << L{typing("c"), typing("ô", 100)} << rowOf(u"Cô Tô Thủy Tạ (25)") << 2;
    // d and đ are different letters.
    QTest::newRow("typing: d finds Dược, not Đại") << L{typing("d")} << rowOf(u"Dược Vương Động (65)") << 1;
    QTest::newRow("typing: hò is not hoa")
        << L{typing("h"), typing("ò", 100), typing("a", 200)} << rowOf(u"Hòai Thủy Sa Châu (15)") << 3;
    // The label holds two spaces. The last gap, 499 - 400 = 99 ms, still extends the prefix.
    QTest::newRow("typing: a space counts") << L{typing("m"),      typing("i", 100), typing("ê", 200),
                                                 typing("u", 300), typing(" ", 400), typing("l", 499)}
                                            << rowOf(u"Miêu Lĩnh  (95)") << 6;
    // Each gap is 400 ms, under 500, so the prefix grows even though 800 ms pass in all.
    QTest::newRow("typing: the clock runs from the last key")
        << L{typing("t"), typing("h", 400), typing("i", 800)} << rowOf(u"Thiên Long Tự (85)") << 3;

    // One committed word selects one row and raises one click.
    QTest::newRow("input method: a committed word")
        << L{committing(QStringLiteral("Đô"))} << rowOf(u"Đôn Hòang Cổ Thành (105)") << 1;
}

} // namespace tracuu::test
