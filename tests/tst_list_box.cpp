// The list of places on its own, built as the window's definition describes
// it: how the mouse, the navigation keys, typing and an input method select
// a row and when the list raises its click event, the input method kept
// working, and the word being composed shown. What the window shows for a
// selection is tst_main_window's.
#include "list_box.h"
#include "main_window.h"
#include "places.h"

#include <QInputMethodQueryEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tracuu;
using namespace tracuu::test;

namespace {

bool inputMethodsEnabled(QWidget *w)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(w, &query);
    return w->testAttribute(Qt::WA_InputMethodEnabled) && query.value(Qt::ImEnabled).toBool();
}

} // namespace

class TestListBox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void userSelections_data();
    void userSelections();
    void selectionFromCodeRaisesNothing();
    void typeAheadBringsTheRowIntoView();
    void inputMethodsStayEnabled();
    void inputMethodResendIsOneWord();
    void compositionIsShown();

private:
    int raised() const { return int(clickSpy_->count()); }

    std::unique_ptr<QWidget> host_;
    TTntListBox *list_ = nullptr;
    std::unique_ptr<QSignalSpy> clickSpy_;
    // The selected row as each click's handler finds it.
    QList<int> rowAtClick_;
    qint64 now_ = 0;
};

void TestListBox::init()
{
    host_ = std::make_unique<QWidget>();
    list_ = listBoxAsDefined(host_.get());
    host_->resize(list_->size());
    clickSpy_ = std::make_unique<QSignalSpy>(list_, &TTntListBox::OnClick);
    rowAtClick_.clear();
    connect(list_, &TTntListBox::OnClick, this, [this] { rowAtClick_.append(list_->itemIndex()); });
    now_ = 10'000;
    list_->setClock([this] { return now_; });
    // As the window's first tab stop, it has the focus from the start.
    list_->setFocus(Qt::OtherFocusReason);
    QVERIFY(showExposed(*host_));
    QTRY_VERIFY(list_->hasFocus());
}

void TestListBox::cleanup()
{
    clickSpy_.reset();
    host_.reset();
    list_ = nullptr;
}

void TestListBox::userSelections_data()
{
    addUserSelectionRows();
}

void TestListBox::userSelections()
{
    QFETCH(QList<ListInput>, inputs);
    QFETCH(int, row);
    QFETCH(int, clicks);
    const qint64 start = now_;
    int before = list_->itemIndex();
    for (const ListInput &input : inputs) {
        now_ = start + input.at;
        send(*list_, input);
        if (input.kind == ListInput::keyPress && input.key == Qt::Key_PageDown)
            QVERIFY(list_->itemIndex() > before + 1); // a page at a time
        before = list_->itemIndex();
    }
    QCOMPARE(list_->itemIndex(), row);
    QCOMPARE(list_->selectionModel()->selectedIndexes().size(), row < 0 ? 0 : 1);
    QCOMPARE(raised(), clicks);
    for (const QList<QVariant> &click : std::as_const(*clickSpy_))
        QCOMPARE(click.at(0).value<QObject *>(), list_); // the sender
    // The window's handler reads the selection: it is made before the click.
    if (clicks > 0)
        QCOMPARE(rowAtClick_.last(), row);
}

void TestListBox::selectionFromCodeRaisesNothing()
{
    list_->setItemIndex(5);
    QCOMPARE(list_->itemIndex(), 5);
    QCOMPARE(raised(), 0);
}

void TestListBox::typeAheadBringsTheRowIntoView()
{
    TTntListBox &list = *list_;
    const int tamHiep = rowOf(u"Tam Hiệp Sạn Đạo (105)"); // the first label with a t, far down
    typeText(&list, QStringLiteral("t"));                 // scrolled into view
    QCOMPARE(list.itemIndex(), tamHiep);
    list.verticalScrollBar()->setValue(0); // the wheel or the scroll bar takes it away
    QVERIFY(!list.viewport()->rect().contains(list.visualItemRect(list.item(tamHiep))));
    now_ += TypeAhead::resetMs;
    typeText(&list, QStringLiteral("t")); // the same row, current already
    QCOMPARE(list.itemIndex(), tamHiep);
    QCOMPARE(raised(), 2);
    QVERIFY(list.viewport()->rect().contains(list.visualItemRect(list.item(tamHiep))));
}

void TestListBox::inputMethodsStayEnabled()
{
    TTntListBox &list = *list_;
    QTRY_VERIFY(list.hasFocus());
    QVERIFY(inputMethodsEnabled(&list));
    // Row changes of every kind, and the focus leaving and coming back.
    clickRow(list, 4);
    QVERIFY(inputMethodsEnabled(&list));
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_End);
    QVERIFY(inputMethodsEnabled(&list));
    list.clearFocus();
    list.setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(list.hasFocus());
    QVERIFY(inputMethodsEnabled(&list));
    now_ += TypeAhead::resetMs;
    commitText(&list, QStringLiteral("cô "));
    QCOMPARE(list.itemIndex(), rowOf(u"Cô Tô Thủy Tạ (25)"));
    QVERIFY(inputMethodsEnabled(&list));
}

void TestListBox::inputMethodResendIsOneWord()
{
    TTntListBox &list = *list_;
    const int coTo = rowOf(u"Cô Tô Thủy Tạ (25)");
    // An input method that sends its word again when the current row
    // changes under it, as some do when the view resets the input context.
    bool resent = false;
    connect(&list, &TTntListBox::OnClick, this, [&] {
        if (!resent) {
            resent = true;
            commitText(&list, QStringLiteral("cô "));
        }
    });
    commitText(&list, QStringLiteral("cô "));
    QCOMPARE(list.itemIndex(), coTo);
    QCOMPARE(raised(), 1);
    // The prefix holds the word once: "cô t" still begins Cô Tô Thủy Tạ.
    now_ += 100;
    typeText(&list, QStringLiteral("t"));
    QCOMPARE(list.itemIndex(), coTo);
    QCOMPARE(raised(), 2);
}

void TestListBox::compositionIsShown()
{
    TTntListBox &list = *list_;
    QWidget *overlay = list.compositionOverlay();
    QVERIFY(overlay->isHidden());
    typeText(&list, QStringLiteral("đ")); // a typed letter shows nothing extra
    QVERIFY(overlay->isHidden());
    composeText(&list, QStringLiteral("ô"));
    QCOMPARE(list.compositionText(), QStringLiteral("đô"));
    QVERIFY(overlay->isVisible());
    QCOMPARE(list.accessibleDescription(), QStringLiteral("đô"));
    QVERIFY(list.viewport()->rect().contains(overlay->geometry()));
    QCOMPARE(overlay->geometry().bottom(), list.viewport()->rect().bottom());
    // The word committed: the overlay goes.
    commitText(&list, QStringLiteral("ô"));
    QVERIFY(overlay->isHidden());
    QCOMPARE(list.accessibleDescription(), QString());
    QCOMPARE(list.itemIndex(), rowOf(u"Đôn Hòang Cổ Thành (105)"));
    // A word still being composed when the prefix is reset loses the prefix.
    composeText(&list, QStringLiteral("n"));
    QCOMPARE(list.compositionText(), QStringLiteral("đôn"));
    now_ += TypeAhead::resetMs;
    QTRY_COMPARE(list.compositionText(), QStringLiteral("n"));
    QTRY_COMPARE(list.accessibleDescription(), QStringLiteral("n"));
    composeText(&list, QString());
    QVERIFY(overlay->isHidden());
}

QTEST_MAIN(TestListBox)
#include "tst_list_box.moc"
