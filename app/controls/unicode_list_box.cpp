#include "unicode_list_box.h"

#include "fonts.h"

#include "accessible_text.h"
#include "list_row_delegate.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace tracuu {

TTntListBox::TTntListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformItemSizes(true);
    rows_ = new ListRowDelegate(this);
    rows_->setRowHeight(18);
    setItemDelegate(rows_);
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

    overlay_ = new CompositionOverlay(viewport());

    prefixExpiry_.setSingleShot(true);
    connect(&prefixExpiry_, &QTimer::timeout, this, &TTntListBox::updateComposition);

    selectionWatch_ = connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (ownChanges_ > 0) {
            lastSelected_ = itemIndex();
        } else if (!settlePending_) {
            // An assistive technology clears the selection, then selects
            // its row without clearing the old one; what it meant is known
            // once it is done.
            settlePending_ = true;
            QMetaObject::invokeMethod(this, &TTntListBox::selectionChangedElsewhere, Qt::QueuedConnection);
        }
    });
}

TTntListBox::~TTntListBox()
{
    // The item view clears its selection while it is destroyed, after this
    // class is gone.
    disconnect(selectionWatch_);
}

void TTntListBox::setItems(const QStringList &items)
{
    ++ownChanges_;
    clear();
    addItems(items);
    --ownChanges_;
    typeAhead_.setItems(items);
}

void TTntListBox::setListFont(const FontDef &font)
{
    applyFont(*this, font, QPalette::Text);
    // A word being composed may hold letters of any script: its font takes
    // them from other fonts where its own family has none.
    QFont composing = this->font();
    composing.setStyleStrategy(QFont::PreferDefault);
    overlay_->setFont(composing);
}

void TTntListBox::setItemHeight(int height)
{
    rows_->setRowHeight(height);
    doItemsLayout();
}

int TTntListBox::itemHeight() const
{
    return rows_->rowHeight();
}

int TTntListBox::itemIndex() const
{
    const QList<QModelIndex> selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void TTntListBox::setItemIndex(int index)
{
    ++ownChanges_;
    if (index < 0 || index >= count()) {
        clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
    --ownChanges_;
}

template <typename Action> void TTntListBox::userAction(Action action)
{
    const int before = itemIndex();
    ++ownChanges_;
    action();
    --ownChanges_;
    if (itemIndex() != before)
        raiseClick();
}

void TTntListBox::raiseClick()
{
    lastSelected_ = itemIndex();
    emit OnClick(this);
}

void TTntListBox::selectionChangedElsewhere()
{
    settlePending_ = false;
    // The row chosen: the selected one that is new; none chosen, the one
    // the list had, since a list box keeps its one selected row.
    int chosen = lastSelected_;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        if (index.row() != lastSelected_) {
            chosen = index.row();
            break;
        }
    const int before = lastSelected_;
    if (chosen >= 0 && chosen < count()) {
        setItemIndex(chosen);
    } else {
        setItemIndex(-1);
        chosen = -1;
    }
    if (chosen >= 0 && chosen != before)
        raiseClick();
}

void TTntListBox::typed(const QString &text)
{
    selectTyped(typeAhead_.type(text));
    prefixExpiry_.start(int(TypeAhead::resetMs));
}

void TTntListBox::selectTyped(int row)
{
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
        typed(QString(TypeAhead::backspace));
        updateComposition();
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    if (printable && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        typed(text);
        updateComposition();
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
    event->accept();
    // Acting on a commit changes the current row, and the item view then
    // resets the input context, which some input methods answer by sending
    // their text once more: that is the same word, not a new one.
    if (committing_)
        return;
    composing_ = event->preeditString();
    QString committed;
    for (QChar c : event->commitString())
        if (c.isPrint())
            committed.append(c);
    if (!committed.isEmpty()) {
        const QScopedValueRollback<bool> guard(committing_, true);
        typed(committed);
    }
    updateComposition();
}

QVariant TTntListBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled: return testAttribute(Qt::WA_InputMethodEnabled);
    case Qt::ImCursorRectangle: {
        // Where the word being composed shows: the overlay's place.
        const int h = compositionHeight();
        const QRect r(0, viewport()->height() - h, viewport()->width(), h);
        return QRect(viewport()->mapTo(this, r.topLeft()), r.size());
    }
    case Qt::ImHints: return int(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    default: return QListWidget::inputMethodQuery(query);
    }
}

QString TTntListBox::compositionText() const
{
    return composing_.isEmpty() ? QString() : typeAhead_.prefix() + composing_;
}

void TTntListBox::updateComposition()
{
    overlay_->showComposition(typeAhead_.prefix(), composing_, compositionHeight());
    announceDescription(*this, compositionText());
    if (!typeAhead_.prefix().isEmpty() && !prefixExpiry_.isActive())
        prefixExpiry_.start(int(TypeAhead::resetMs));
}

void TTntListBox::keepInputMethodsEnabled()
{
    // The item view switches input methods off whenever the focus comes or
    // the current row changes to a row that cannot be edited.
    if (!testAttribute(Qt::WA_InputMethodEnabled))
        setAttribute(Qt::WA_InputMethodEnabled, true);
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
    keepInputMethodsEnabled();
}

void TTntListBox::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListWidget::currentChanged(current, previous);
    keepInputMethodsEnabled();
}

void TTntListBox::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    updateComposition();
}

void TTntListBox::keyboardSearch(const QString &)
{
    // The item view's own one-letter search is replaced by the type-ahead.
}

} // namespace tracuu
