#include "unicode_list_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace tracuu {

namespace {

// Every row exactly the stored item height.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(const int *height, QObject *parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), *height_};
    }

private:
    const int *height_;
};

} // namespace

TTntListBox::TTntListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformItemSizes(true);
    setItemDelegate(new FixedHeightDelegate(&itemHeight_, this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setTabKeyNavigation(false);
    // Long labels are cut at the edge, not shortened with an ellipsis.
    setTextElideMode(Qt::ElideNone);
    // Scroll by whole rows, as a classic list box does.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

void TTntListBox::setItems(const QStringList &items)
{
    clear();
    addItems(items);
    typeAhead_.setItems(items);
}

void TTntListBox::setListFont(const FontDef &font)
{
    fontDef_ = font;
    applyFont(*this, font, QPalette::Text);
}

void TTntListBox::setItemHeight(int height)
{
    itemHeight_ = height;
    doItemsLayout();
}

int TTntListBox::itemIndex() const
{
    const QList<QModelIndex> selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void TTntListBox::setItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

template <typename Action> void TTntListBox::userAction(Action action)
{
    const int before = itemIndex();
    action();
    if (itemIndex() != before)
        raiseClick();
}

void TTntListBox::raiseClick()
{
    if (onClick_)
        onClick_(this);
}

void TTntListBox::typed(QChar c)
{
    const int row = typeAhead_.type(c);
    if (row < 0 || row >= count())
        return;
    setItemIndex(row);
    // Also when the row was current already and has been scrolled away.
    scrollTo(model()->index(row, 0));
    raiseClick();
}

void TTntListBox::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (event->key() == Qt::Key_Backspace && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        typed(TypeAhead::backspace);
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    if (printable && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        for (QChar c : text)
            typed(c);
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: navigate(event); return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // One column: the row to the left is the one above, to the right
        // the one below.
        QKeyEvent vertical(event->type(), event->key() == Qt::Key_Left ? Qt::Key_Up : Qt::Key_Down, mods,
                           event->text(), event->isAutoRepeat(), ushort(event->count()));
        navigate(&vertical);
        event->setAccepted(vertical.isAccepted());
        return;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The only tab stop in the window: the focus stays here.
        event->accept();
        return;
    default: event->ignore(); return;
    }
}

void TTntListBox::navigate(QKeyEvent *event)
{
    // With no current row the item view would go to row 0 whatever the
    // key; End and Page Down start from row 0 instead, as a list box whose
    // caret is on its first row.
    if (!currentIndex().isValid() && count() > 0 &&
        (event->key() == Qt::Key_End || event->key() == Qt::Key_PageDown))
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    userAction([&] { QListWidget::keyPressEvent(event); });
    // A navigation key with Ctrl moves only the current row in an item
    // view; a list box selects the row it lands on.
    if (currentRow() >= 0 && itemIndex() != currentRow())
        userAction([&] { setCurrentRow(currentRow(), QItemSelectionModel::ClearAndSelect); });
}

void TTntListBox::inputMethodEvent(QInputMethodEvent *event)
{
    // Text an input method commits (Vietnamese typing) counts as typed.
    for (QChar c : event->commitString())
        if (c.isPrint())
            typed(c);
    event->accept();
}

// Only the left button selects; the others are not passed to the item view.
void TTntListBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    userAction([&] { QListWidget::mousePressEvent(event); });
}

void TTntListBox::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton && !(event->buttons() & Qt::LeftButton))
        return event->ignore();
    userAction([&] { QListWidget::mouseMoveEvent(event); });
}

void TTntListBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    userAction([&] { QListWidget::mouseReleaseEvent(event); });
}

void TTntListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    userAction([&] { QListWidget::mouseDoubleClickEvent(event); });
}

QItemSelectionModel::SelectionFlags TTntListBox::selectionCommand(const QModelIndex &index,
                                                                  const QEvent *event) const
{
    QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    // The item view deselects a selected row on Ctrl+click; a single-
    // selection list box always keeps the row it has.
    if (index.isValid() && (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
        flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

void TTntListBox::focusInEvent(QFocusEvent *event)
{
    // The item view would make row 0 current on focus-in; a classic list
    // box starts with no current row, so the first Down selects row 0.
    const bool hadCurrent = currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (!hadCurrent && itemIndex() < 0)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void TTntListBox::keyboardSearch(const QString &)
{
    // The item view's own one-letter search is replaced by the type-ahead.
}

} // namespace tracuu
