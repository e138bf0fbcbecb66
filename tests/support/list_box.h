#pragma once

// The list of places as the tests drive it: built alone as the window's
// definition describes it, and the user's input on it, from a click on a
// row to a word an input method commits. The ways a user selects a place
// are one table here, which the list box's test and the window's test both
// run: the one checks what the list does, the other what the window shows.

#include "controls/unicode_list_box.h"

#include <QList>
#include <QMetaType>
#include <QPoint>
#include <QString>

namespace tracuu::test {

// The list box as the main window's definition describes it (font, row
// height, places, tab stop), at the top-left corner of `parent`, as the
// window would build it but without the window.
TTntListBox *listBoxAsDefined(QWidget *parent);

// Where a click on a row lands: its middle, in the viewport's coordinates.
QPoint rowCentre(const TTntListBox &list, int row);

// A click on a row, scrolled into view first as the user would.
void clickRow(TTntListBox &list, int row, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = {});

// Key presses carrying any Unicode text, as a keyboard layout sends them.
void typeText(QWidget *widget, const QString &text);

// What an input method sends: a word it commits, and the word it is still
// composing.
void commitText(QWidget *widget, const QString &text);
void composeText(QWidget *widget, const QString &preedit);

// One thing the user does to the list.
struct ListInput {
    enum Kind { rowClick, keyPress, typedText, committedWord } kind = rowClick;
    int row = -1; // clicked
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers = {};
    Qt::Key key = Qt::Key_unknown;
    QString text = {}; // typed or committed
    qint64 at = 0;     // milliseconds after the first input, on the list's clock
};

ListInput clickOn(int row, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
ListInput press(Qt::Key key, qint64 at = 0);
ListInput typing(const QString &text, qint64 at = 0);
ListInput committing(const QString &word, qint64 at = 0);

// Sends the input as the user makes it; the caller sets the clock.
void send(TTntListBox &list, const ListInput &input);

// The columns "inputs" (QList<ListInput>), "row" (selected afterwards, -1
// for none) and "clicks" (how often the list raised OnClick), and a row for
// each way of selecting: the mouse and its other buttons, the navigation
// keys, typing the start of a label, and an input method's word.
void addUserSelectionRows();

} // namespace tracuu::test

Q_DECLARE_METATYPE(QList<tracuu::test::ListInput>)
