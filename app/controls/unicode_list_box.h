#pragma once

#include "composition_overlay.h"
#include "type_ahead.h"
#include "vcl_types.h"

#include <QListWidget>
#include <QTimer>

namespace tracuu {

class ListRowDelegate;

// A single-selection list of UTF-16 items with the click event of a classic
// list box: OnClick is raised once for each change of the selection that the
// user makes with the mouse or the navigation keys, and by the type-ahead
// search; a selection set from code raises nothing.
//
// Only the left mouse button selects, a selected row is never deselected
// (Ctrl or Shift with a click included), and Left and Right move the
// selection as Up and Down do in a single column. Typed characters go to
// the type-ahead search (TypeAhead), which selects the row it finds and
// raises OnClick, also when that row was selected already.
//
// Input methods (Vietnamese typing) stay enabled while the list has the
// focus. What an input method commits goes to the type-ahead as one typed
// word: it selects one row and raises OnClick once. While a word is being
// composed, it is shown, with the prefix typed before it, in a small
// overlay at the bottom of the list, and given as the list's accessible
// description; both clear when the prefix is reset.
//
// A selection made by any other way into the view (an assistive
// technology's, say) counts as the user's: OnClick is raised, and the list
// is never left without a row once it has one.
class TTntListBox : public QListWidget {
    Q_OBJECT
public:
    using Clock = TypeAhead::Clock;

    explicit TTntListBox(QWidget *parent);
    ~TTntListBox() override;

    void setItems(const QStringList &items);

    void setListFont(const FontDef &font);
    void setItemHeight(int height);
    int itemHeight() const;

    // The selected row, or -1.
    int itemIndex() const;
    // Selects a row from code (-1 clears); raises nothing.
    void setItemIndex(int index);

    void setClock(Clock clock) { typeAhead_.setClock(std::move(clock)); }

    // What the overlay shows: the prefix and the word being composed, or
    // nothing.
    QString compositionText() const;
    CompositionOverlay *compositionOverlay() const { return overlay_; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // The list's click event: a change of the selection by the user, or a
    // row the type-ahead found.
    void OnClick(QObject *sender);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyboardSearch(const QString &search) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    // Runs a user action and raises OnClick if it changed the selection.
    template <typename Action> void userAction(Action action);
    void typed(const QString &text);
    void selectTyped(int row);
    void keepInputMethodsEnabled();
    void updateComposition();
    // The overlay's strip: a row and a little room for its frame.
    int compositionHeight() const { return itemHeight() + 4; }
    void selectionChangedElsewhere();
    void navigate(QKeyEvent *event);
    void raiseClick();

    ListRowDelegate *rows_ = nullptr; // paints the rows, and knows their height
    TypeAhead typeAhead_;
    QString composing_; // the input method's word in progress
    bool committing_ = false;
    bool settlePending_ = false;
    int ownChanges_ = 0;    // > 0 while this class changes the selection itself
    int lastSelected_ = -1; // the selection OnClick last reported, or -1
    CompositionOverlay *overlay_ = nullptr;
    QTimer prefixExpiry_;
    QMetaObject::Connection selectionWatch_;
};

} // namespace tracuu
