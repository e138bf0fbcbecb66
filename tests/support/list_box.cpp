#include "list_box.h"

#include "form_definition.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

namespace tracuu::test {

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
    return list.visualItemRect(list.item(row)).center();
}

void clickRow(TTntListBox &list, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    list.scrollToItem(list.item(row));
    QTest::mouseClick(list.viewport(), button, modifiers, rowCentre(list, row));
}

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
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(widget, &e);
}

void composeText(QWidget *widget, const QString &preedit)
{
    QInputMethodEvent e(preedit, {});
    QCoreApplication::sendEvent(widget, &e);
}

} // namespace tracuu::test
