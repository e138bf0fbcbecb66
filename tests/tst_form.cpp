// The general window on small definitions of its own: controls created in
// stored order and found by name, the client size fitted to the visible
// controls, also against a size the window system gives it, and the first
// tab stop given the focus.
#include "control_layer.h"
#include "controls/shape.h"
#include "controls/unicode_label.h"
#include "controls/unicode_list_box.h"
#include "form.h"

#include <QTest>
#include <QWindow>

using namespace tracuu;

namespace {

ControlDef shape(const char *name, QRect bounds, bool visible = true)
{
    ControlDef c;
    c.name = QString::fromLatin1(name);
    c.kind = ControlKind::TShape;
    c.bounds = bounds;
    c.visible = visible;
    return c;
}

FormDef window(std::vector<ControlDef> controls, bool autoSize = true)
{
    FormDef f;
    f.name = QStringLiteral("Small");
    f.caption = QStringLiteral("small");
    f.autoSize = autoSize;
    f.clientWidth = 500;
    f.clientHeight = 400;
    f.controls = std::move(controls);
    return f;
}

} // namespace

class TestForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initialiseControlLayer(); }
    void controlsInStoredOrder();
    void fit_data();
    void fit();
    void fitFollowsVisibility();
    void givenSizeIsReplaced_data();
    void givenSizeIsReplaced();
    void firstTabStopTakesTheFocus();
};

void TestForm::controlsInStoredOrder()
{
    TForm form;
    form.readDefinition(window({shape("b", {0, 0, 5, 5}), shape("a", {5, 5, 5, 5})}));
    QCOMPARE(form.controls().size(), 2);
    QCOMPARE(form.controls()[0]->objectName(), QStringLiteral("b"));
    QCOMPARE(form.control<TShape>(QStringLiteral("a")), form.controls()[1]);
    QCOMPARE(form.control<TTntLabel>(QStringLiteral("a")), nullptr); // not a label
    QCOMPARE(form.control<TShape>(QStringLiteral("c")), nullptr);
    QCOMPARE(form.windowTitle(), QStringLiteral("small"));
}

void TestForm::fit_data()
{
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("firstAt");
    // Away from the origin: every visible control moves so that the
    // smallest rectangle holding them starts there.
    QTest::newRow("fitted") << true << QSize(50, 50) << QPoint(0, 0);
    QTest::newRow("not fitted") << false << QSize(500, 400) << QPoint(10, 20);
}

void TestForm::fit()
{
    QFETCH(bool, autoSize);
    QFETCH(QSize, client);
    QFETCH(QPoint, firstAt);
    TForm form;
    form.readDefinition(window(
        {shape("a", {10, 20, 30, 40}), shape("b", {50, 60, 10, 10}), shape("hidden", {0, 0, 900, 900}, false)},
        autoSize));
    QCOMPARE(form.size(), client);
    QCOMPARE(form.controls()[0]->pos(), firstAt);
    QCOMPARE(form.controls()[1]->pos(), firstAt + QPoint(40, 40));
    QCOMPARE(form.controls()[2]->pos(), QPoint(0, 0)); // hidden controls stay
}

void TestForm::fitFollowsVisibility()
{
    TForm form;
    form.readDefinition(window({shape("a", {0, 0, 30, 40}), shape("b", {0, 0, 100, 10}, false)}));
    form.show(); // a hidden window's controls report no moves
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), QSize(30, 40));
    auto *b = form.control<TShape>(QStringLiteral("b"));
    b->setShown(true);
    QTRY_COMPARE(form.size(), QSize(100, 40)); // once control is back in the loop
    b->setLeft(20);
    QTRY_COMPARE(form.size(), QSize(120, 40));
    b->setShown(false);
    QTRY_COMPARE(form.size(), QSize(30, 40));
}

void TestForm::givenSizeIsReplaced_data()
{
    QTest::addColumn<QSize>("given");
    QTest::newRow("larger") << QSize(1200, 800);
    QTest::newRow("smaller") << QSize(20, 20);
    QTest::newRow("wider, lower") << QSize(700, 100);
}

// A size given from outside, as another program's request gives it, through
// the native window as the window system reports it, not through the widget.
// (Full screen and maximising are the X11 test's: this platform's own
// handling of them is nothing like a window manager's.)
void TestForm::givenSizeIsReplaced()
{
    QFETCH(QSize, given);
    TForm form;
    form.readDefinition(window({shape("a", {0, 0, 300, 200})}));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), QSize(300, 200));
    form.windowHandle()->resize(given);
    QTRY_COMPARE(form.windowHandle()->size(), QSize(300, 200));
    QCOMPARE(form.size(), QSize(300, 200));
}

void TestForm::firstTabStopTakesTheFocus()
{
    ControlDef first, second;
    for (auto [c, name, order] : {std::tuple{&first, "first", 1}, std::tuple{&second, "second", 0}}) {
        c->name = QString::fromLatin1(name);
        c->kind = ControlKind::TTntListBox;
        c->bounds = {0, 0, 100, 100};
        c->tabOrder = order;
    }
    TForm form;
    form.readDefinition(window({first, second}));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(QApplication::focusWidget(), form.control<TTntListBox>(QStringLiteral("second")));
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
