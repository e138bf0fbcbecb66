#pragma once

#include "type_ahead.h"
#include "vcl_types.h"

#include <QListWidget>

#include <functional>

namespace tracuu {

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
class TTntListBox : public QListWidget {
public:
    using ClickHandler = std::function<void(QObject *sender)>;
    using Clock = TypeAhead::Clock;

    explicit TTntListBox(QWidget *parent);

    void setItems(const QStringList &items);

    void setListFont(const FontDef &font);
    const FontDef &listFont() const { return fontDef_; }
    void setItemHeight(int height);
    int itemHeight() const { return itemHeight_; }

    // The selected row, or -1.
    int itemIndex() const;
    // Selects a row from code (-1 clears); raises nothing.
    void setItemIndex(int index);

    void setOnClick(ClickHandler handler) { onClick_ = std::move(handler); }
    void setClock(Clock clock) { typeAhead_.setClock(std::move(clock)); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyboardSearch(const QString &search) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    // Runs a user action and raises OnClick if it changed the selection.
    template <typename Action> void userAction(Action action);
    void typed(QChar c);
    void navigate(QKeyEvent *event);
    void raiseClick();

    FontDef fontDef_;
    int itemHeight_ = 18;
    ClickHandler onClick_;
    TypeAhead typeAhead_;
};

} // namespace tracuu
