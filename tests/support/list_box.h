#pragma once

// The list of places as the tests drive it: built alone as the window's
// definition describes it, and the user's input on it, from a click on a
// row to a word an input method commits.

#include "controls/unicode_list_box.h"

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

} // namespace tracuu::test
