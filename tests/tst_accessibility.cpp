// What assistive technologies see of the window: names and roles, the map
// picture's description following the selection, the link's press action,
// and selections made through the accessibility interfaces. (That changes
// are announced needs a real accessibility bus: the AT-SPI test on Xvfb.)
#include "Unit1.h"
#include "control_layer.h"
#include "controls/image_control.h"
#include "controls/unicode_list_box.h"
#include "controls/web_label.h"
#include "list_box.h"
#include "main_window.h"
#include "places.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using namespace tracuu;
using namespace tracuu::test;
using locator::MapView;

namespace {

// Returns the interface Qt's accessibility framework gives for the object, or null where it has
// none, so callers verify the result before using it.
QAccessibleInterface *accessible(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o);
}

} // namespace

// Each test builds a new main window in init and drops it in cleanup, so a selection or focus
// change made by one test never reaches the next.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void namesAndRoles_data();
    void namesAndRoles();
    void pictureDescribesTheShownPlace();
    void linkPressOpensTheAddress();
    void selectionThroughAccessibility_data();
    void selectionThroughAccessibility();

private:
    std::unique_ptr<TForm1> window_;
    // The number of OnClick signals the list has emitted since init.
    int raised() const { return int(clickSpy_->count()); }
    std::unique_ptr<QSignalSpy> clickSpy_;
    // The addresses the link's opener was given, recorded here rather than opened.
    QList<QUrl> opened_;
};

void TestAccessibility::initTestCase()
{
    // Runs once, before any window is built.
    initialiseControlLayer();
}

void TestAccessibility::init()
{
    window_ = mainWindow();
    opened_.clear();
    // Made for each new window, so every test's click count starts at zero and watches this
    // window's list.
    clickSpy_ = std::make_unique<QSignalSpy>(window_->listv, &TTntListBox::OnClick);
    // The opener records the address and returns true as a successful open, so a press in the
    // tests launches nothing.
    window_->VrWebLabel1->setOpener([this](const QUrl &url) {
        opened_.append(url);
        return true;
    });
    QVERIFY(showExposed(*window_));
}

void TestAccessibility::cleanup()
{
    clickSpy_.reset();
    window_.reset();
}

void TestAccessibility::namesAndRoles_data()
{
    QTest::addColumn<QString>("control"); // object name; empty: the window
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("window") << QString() << QAccessible::Window
                            << QStringLiteral("Tra Cuu Dia Diem Van Duc _ ") +
                                   locator::toQString(publisherDomain());
    QTest::newRow("title") << "TntLabel1" << QAccessible::StaticText
                           << QStringLiteral("TRA CỨU ĐỊA ĐIỂM VẠN DỰC");
    QTest::newRow("heading") << "TntLabel2" << QAccessible::StaticText << QStringLiteral("Chọn Khu Vực:");
    QTest::newRow("list") << "listv" << QAccessible::List << QStringLiteral("Chọn Khu Vực:");
    QTest::newRow("link") << "VrWebLabel1" << QAccessible::Link << locator::toQString(publisherUrl);
    QTest::newRow("overview") << "trangchu" << QAccessible::Graphic << QStringLiteral("Bản đồ thế giới");
    QTest::newRow("dailyphu") << "dailyphu" << QAccessible::Graphic << QStringLiteral("Bản đồ Đại Lý");
    QTest::newRow("mongco") << "mongco" << QAccessible::Graphic << QStringLiteral("Bản đồ Mông Cổ Tây Hạ");
    QTest::newRow("taytong") << "taytong" << QAccessible::Graphic << QStringLiteral("Bản đồ Tây Tống");
    QTest::newRow("dongtong") << "dongtong" << QAccessible::Graphic << QStringLiteral("Bản đồ Đông Tống");
    QTest::newRow("kimquoc") << "kimquoc" << QAccessible::Graphic << QStringLiteral("Bản đồ Kim Quốc");
    QTest::newRow("marker") << "tron" << QAccessible::Graphic << QStringLiteral("Vị trí đã chọn");
}

void TestAccessibility::namesAndRoles()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    // Controls are searched among the window's direct children only; a name not found gives null,
    // which the next check fails.
    QObject *o = control.isEmpty() ? static_cast<QObject *>(window_.get())
                                   : window_->findChild<QWidget *>(control, Qt::FindDirectChildrenOnly);
    QVERIFY(o);
    QAccessibleInterface *a = accessible(o);
    QVERIFY(a);
    QCOMPARE(a->role(), role);
    QCOMPARE(a->text(QAccessible::Name), name);
    if (control.isEmpty()) // the window holds every control
        QCOMPARE(a->childCount(), int(TFORM1().controls.size()));
}

void TestAccessibility::pictureDescribesTheShownPlace()
{
    auto description = [this](MapView v) {
        return accessible(window_->picture(v))->text(QAccessible::Description);
    };
    // Before any selection, no map picture describes a place.
    for (MapView v : locator::allMapViews)
        QCOMPARE(description(v), QString());
    TTntListBox &list = *window_->listv;
    // Row 0 is Bách Hoa Cốc, shown on the dailyphu map.
    clickRow(list, 0);
    QCOMPARE(description(MapView::dailyphu), QStringLiteral("Bách Hoa Cốc (25)"));
    QTest::keyClick(&list, Qt::Key_Down); // Bách Hoa Trận, the same map
    QCOMPARE(description(MapView::dailyphu), QStringLiteral("Bách Hoa Trận (35)"));
    QTest::keyClick(&list, Qt::Key_Down); // Bang Nguyên Bí Động, on dongtong
    QCOMPARE(description(MapView::dongtong), QStringLiteral("Bang Nguyên Bí Động (85)"));
    // The map left behind loses its description, so only the shown map describes a place.
    QCOMPARE(description(MapView::dailyphu), QString());
    // Assistive technologies see the same map switch: the shown map is visible and the one left is
    // invisible.
    QVERIFY(!accessible(window_->dongtong)->state().invisible);
    QVERIFY(accessible(window_->dailyphu)->state().invisible);
}

void TestAccessibility::linkPressOpensTheAddress()
{
    QAccessibleActionInterface *actions = accessible(window_->VrWebLabel1)->actionInterface();
    QVERIFY(actions);
    // Press is the only action offered.
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opened_, QList<QUrl>{QUrl(locator::toQString(publisherUrl))});
    QVERIFY(!accessible(window_->VrWebLabel1)->state().focusable); // still no keyboard stop
    // Pressing the link leaves the keyboard focus on the list.
    QVERIFY(window_->listv->hasFocus());
}

void TestAccessibility::selectionThroughAccessibility_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the row's toggle action") << "toggle";
    QTest::newRow("the table's row selection") << "table";
}

void TestAccessibility::selectionThroughAccessibility()
{
    QFETCH(QString, how);
    TTntListBox &list = *window_->listv;
    QAccessibleInterface *a = accessible(&list);
    // Selects a row through one of the two accessibility routes named by the data row.
    auto choose = [&](int row) {
        if (how == QLatin1String("table")) {
            QVERIFY(a->tableInterface());
            a->tableInterface()->selectRow(row);
        } else {
            QAccessibleInterface *item = a->child(row);
            QVERIFY(item && item->actionInterface());
            // Toggling a row's item selects that row.
            item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        }
    };
    choose(10); // Cổ Lãng Dữ, on dongtong
    // The click is polled for with event processing, since it may arrive only after queued events
    // run.
    QTRY_COMPARE(raised(), 1);
    QCOMPARE(list.itemIndex(), 10);
    QVERIFY(!window_->dongtong->isHidden());
    QVERIFY(window_->trangchu->isHidden());
    // The marker sits at the box the catalogue gives row 10.
    QCOMPARE(window_->tron->pos(), markerBox(10).topLeft());
    choose(lastRow); // another row: one selected row, one more click
    QTRY_COMPARE(raised(), 2);
    QCOMPARE(list.itemIndex(), lastRow);
    QCOMPARE(list.selectionModel()->selectedIndexes().size(), 1);
    QCOMPARE(list.currentRow(), lastRow);
    // The map holding the last row's place is shown.
    QVERIFY(!window_->picture(locator::placeAt(lastRow)->region)->isHidden());
    // The selected row chosen again: a list box keeps it selected.
    choose(lastRow);
    // Nothing should arrive, so there is nothing to poll: events run for 20 ms, then the click
    // count must still be 2.
    QTest::qWait(20);
    QCOMPARE(list.itemIndex(), lastRow);
    QCOMPARE(raised(), 2);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
