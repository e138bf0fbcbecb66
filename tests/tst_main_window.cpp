// The main window as built from its definition: its settings, what every
// way of selecting a place shows, what is painted, and when pictures are
// decoded. The list's own behaviour is tst_list_box's.
#include "Unit1.h"
#include "control_layer.h"
#include "controls/image_control.h"
#include "controls/jpeg_image.h"
#include "controls/shape.h"
#include "controls/unicode_label.h"
#include "controls/unicode_list_box.h"
#include "controls/web_label.h"
#include "list_box.h"
#include "main_window.h"
#include "places.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace tracuu;
using namespace tracuu::test;
using locator::MapView;

Q_DECLARE_METATYPE(tracuu::ControlKind)

namespace {

// WCAG's relative luminance of a colour and contrast ratio of two.
double luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text in `area`: its most common colour is taken as
// the background, the colour farthest from it in luminance as the text.
double textContrast(const QImage &area)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            ++counts[area.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(it.key(), background));
    return best;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowSettings();
    void controls_data();
    void controls();
    void markerAndLabelSettings();
    void listSettings();
    void startState();
    void legibleOnADarkDesktop();

    void userSelectionShowsThePlace_data();
    void userSelectionShowsThePlace();
    void selectionFromCodeShowsNothing();
    void focusStaysOnTheList();

    void regionOperationsTouchOnlyWhatChanges();
    void picturesAreNeverUnderTheMouse();
    void overviewCoversTheMarker();
    void markerInvertsTheMapOnce();
    void picturesDecodeOnFirstShowing();
    void overviewDecodesWhileTheWindowIsBuilt();
    void clientSizeStaysFitted();
    void closingDeletesTheWindow();

private:
    QImage grab() const { return grabbed(*window_); }
    // As the mouse would: a click on the row.
    void select(int index) { clickRow(*window_->listv, index); }
    const QImage &decodedPicture(MapView view) const { return test::decodedPicture(*window_, view); }

    std::unique_ptr<TForm1> window_;
    // The list's click events; the window handles them as it binds them.
    int raised() const { return int(clickSpy_->count()); }
    std::unique_ptr<QSignalSpy> clickSpy_;
    qint64 now_ = 0;
};

void TestMainWindow::initTestCase()
{
    initialiseControlLayer();
}

void TestMainWindow::init()
{
    window_ = mainWindow();
    clickSpy_ = std::make_unique<QSignalSpy>(window_->listv, &TTntListBox::OnClick);
    now_ = 10'000;
    window_->listv->setClock([this] { return now_; });
    QVERIFY(showExposed(*window_));
}

void TestMainWindow::cleanup()
{
    clickSpy_.reset();
    window_.reset();
}

void TestMainWindow::windowSettings()
{
    TForm1 &w = *window_;
    QCOMPARE(w.windowTitle(),
             QStringLiteral("Tra Cuu Dia Diem Van Duc _ ") + locator::toQString(publisherDomain()));
    QCOMPARE(w.size(), clientSize());
    QCOMPARE(w.minimumSize(), w.maximumSize()); // not resizable
    const Qt::WindowFlags f = w.windowFlags();
    QVERIFY(f.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(f.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(f.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(f.testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0)); // button face
    QVERIFY(w.autoFillBackground());
    QCOMPARE(w.windowIcon().availableSizes(), QList<QSize>{QSize(28, 28)});
    QCOMPARE(w.windowIcon().pixmap(28, 28).toImage().convertToFormat(QImage::Format_ARGB32),
             QImage(QStringLiteral(":/icons/window.png")).convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(w.font().pixelSize(), 11);
    QCOMPARE(w.palette().color(QPalette::WindowText), QColor(0, 128, 0));
    QCOMPARE(w.focusPolicy(), Qt::NoFocus);
}

void TestMainWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ControlKind>("kind");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<bool>("visible");
    const QRect map = locator::toQRect(locator::mapArea);
    QTest::newRow("1 dailyphu") << "dailyphu" << ControlKind::TImage << map << false;
    QTest::newRow("2 mongco") << "mongco" << ControlKind::TImage << map << false;
    QTest::newRow("3 taytong") << "taytong" << ControlKind::TImage << map << false;
    QTest::newRow("4 dongtong") << "dongtong" << ControlKind::TImage << map << false;
    QTest::newRow("5 kimquoc") << "kimquoc" << ControlKind::TImage << map << false;
    QTest::newRow("6 tron") << "tron" << ControlKind::TShape
                            << QRect(map.topLeft(), QSize(locator::markerSize, locator::markerSize)) << false;
    QTest::newRow("7 trangchu") << "trangchu" << ControlKind::TImage << map << true;
    QTest::newRow("8 TntLabel1") << "TntLabel1" << ControlKind::TTntLabel << QRect(189, 16, 626, 51) << true;
    QTest::newRow("9 VrWebLabel1") << "VrWebLabel1" << ControlKind::TVrWebLabel << QRect(816, 0, 201, 25)
                                   << true;
    QTest::newRow("10 TntLabel2") << "TntLabel2" << ControlKind::TTntLabel << QRect(0, 48, 95, 16) << true;
    QTest::newRow("11 listv") << "listv" << ControlKind::TTntListBox << QRect(0, 72, 217, 529) << true;
}

void TestMainWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(ControlKind, kind);
    QFETCH(QRect, bounds);
    QFETCH(bool, visible);
    // The stored order is the creation order, and so the stacking order.
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const int position = tag.section(QLatin1Char(' '), 0, 0).toInt() - 1;
    const QList<QWidget *> children = window_->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(children.at(position)->objectName(), name);
    QWidget *w = children.at(position);

    const ControlDef *def = TFORM1().control(name);
    QVERIFY(def);
    QCOMPARE(def->kind, kind);
    QCOMPARE(def->bounds, bounds);
    QCOMPARE(def->visible, visible);
    QCOMPARE(!w->isHidden(), visible);
    if (kind == ControlKind::TTntLabel) {
        // Sized to the caption, keeping its left and top edges.
        auto *label = static_cast<TTntLabel *>(w);
        QCOMPARE(w->pos(), bounds.topLeft());
        QCOMPARE(w->size(), label->captionSize());
        // Liberation Sans has Arial's design widths; unhinted fractional
        // advances may differ from rounded ones by a pixel or so a letter.
        QVERIFY2(qAbs(w->width() - bounds.width()) <= 16, qPrintable(QString::number(w->width())));
    } else {
        QCOMPARE(w->geometry(), bounds);
    }
    QCOMPARE(w->focusPolicy(), kind == ControlKind::TTntListBox ? Qt::StrongFocus : Qt::NoFocus);
}

void TestMainWindow::markerAndLabelSettings()
{
    const TShape &tron = *window_->tron;
    QCOMPARE(tron.shape(), ShapeType::stCircle);
    QCOMPARE(tron.pen().color, TColor::clAqua);
    QCOMPARE(tron.pen().mode, PenMode::pmNot);
    QCOMPARE(tron.pen().width, 3);
    QCOMPARE(tron.pen().style, PenStyle::psSolid);
    QCOMPARE(tron.brush().color, TColor::clWhite);
    QCOMPARE(tron.brush().style, BrushStyle::bsSolid);
    const int side = locator::markerSize;
    QCOMPARE(TShape::ellipseRect(QSize(side, side), 3, true), QRect(1, 1, side - 2, side - 2));

    const TTntLabel &title = *window_->TntLabel1;
    QCOMPARE(title.caption(), QStringLiteral("TRA CỨU ĐỊA ĐIỂM VẠN DỰC"));
    QCOMPARE(title.font().pixelSize(), 43);
    QVERIFY(title.font().bold());
    QCOMPARE(title.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(title.transparent());
    const TTntLabel &heading = *window_->TntLabel2;
    QCOMPARE(heading.caption(), QStringLiteral("Chọn Khu Vực:"));
    QCOMPARE(heading.font().pixelSize(), 13);
    QCOMPARE(heading.palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

void TestMainWindow::listSettings()
{
    TTntListBox &list = *window_->listv;
    QCOMPARE(list.count(), locator::placeCount);
    for (const locator::PlaceEntry &e : locator::placeCatalogue())
        QCOMPARE(list.item(e.index)->text(), locator::toQString(e.label));
    QVERIFY(!list.isSortingEnabled());
    QCOMPARE(list.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list.visualItemRect(list.item(0)).height(), 18);
    QCOMPARE(list.visualItemRect(list.item(1)).top() - list.visualItemRect(list.item(0)).top(), 18);
    QCOMPARE(list.font().pixelSize(), 15);
    QCOMPARE(list.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(list.verticalScrollBar()->isVisible());
    QCOMPARE(list.frameShadow(), QFrame::Sunken);
    QCOMPARE(list.height(), 529); // no integral height
}

void TestMainWindow::startState()
{
    TForm1 &w = *window_;
    QVERIFY(!w.trangchu->isHidden());
    for (MapView v : locator::regionViews)
        QVERIFY(w.picture(v)->isHidden());
    QVERIFY(w.tron->isHidden());
    QCOMPARE(w.tron->pos(), locator::toQRect(locator::mapArea).topLeft());
    QCOMPARE(w.listv->itemIndex(), -1);
    QVERIFY(!w.listv->currentIndex().isValid()); // no current row either
    QCOMPARE(w.listv->verticalScrollBar()->value(), 0);
    QTRY_VERIFY(w.listv->hasFocus());
}

void TestMainWindow::legibleOnADarkDesktop()
{
    const QPalette desktop = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2D, 0x2D, 0x2D));
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    QApplication::setPalette(dark);

    const std::unique_ptr<TForm1> window = mainWindow();
    TForm1 &w = *window;
    QVERIFY(showExposed(w));
    TTntListBox &list = *w.listv;
    list.setItemIndex(2);
    const QImage shot = grabbed(w);
    auto area = [&](QRect r) { return shot.copy(r); };
    auto inList = [&](int row) {
        const QRect r = list.visualItemRect(list.item(row));
        return QRect(list.viewport()->mapTo(&w, r.topLeft()), r.size());
    };
    for (int row : {0, 1, 3, 10, 20}) {
        const double c = textContrast(area(inList(row)));
        QVERIFY2(c >= 4.5, qPrintable(QStringLiteral("row %1: contrast %2").arg(row).arg(c)));
    }
    const double selected = textContrast(area(inList(2)));
    QVERIFY2(selected >= 4.5, qPrintable(QString::number(selected)));
    const double heading = textContrast(area(w.TntLabel2->geometry()));
    QVERIFY2(heading >= 4.5, qPrintable(QString::number(heading)));
    // The scroll bar is drawn light, as the list it belongs to.
    const QWidget *bar = list.verticalScrollBar();
    const QImage barImage = area(QRect(bar->mapTo(&w, QPoint(0, 0)), bar->size()));
    QVERIFY(luminance(barImage.pixel(barImage.width() / 2, barImage.height() - 30)) > 0.5);
}

void TestMainWindow::userSelectionShowsThePlace_data()
{
    addUserSelectionRows();
}

// Every way the user selects a row shows the row's place: its region's map
// and the marker on it; where nothing is selected the overview stays.
void TestMainWindow::userSelectionShowsThePlace()
{
    QFETCH(QList<ListInput>, inputs);
    QFETCH(int, row);
    QFETCH(int, clicks);
    TTntListBox &list = *window_->listv;
    QTRY_VERIFY(list.hasFocus());
    const qint64 start = now_;
    for (const ListInput &input : inputs) {
        now_ = start + input.at;
        send(list, input);
    }
    QCOMPARE(list.itemIndex(), row);
    QCOMPARE(raised(), clicks);
    if (row >= 0) {
        const locator::PlaceEntry *e = locator::placeAt(row);
        QVERIFY(!window_->picture(e->region)->isHidden());
        QVERIFY(window_->trangchu->isHidden());
        QVERIFY(!window_->tron->isHidden());
        QCOMPARE(window_->tron->pos(), QPoint(e->left, e->top));
    } else {
        QVERIFY(!window_->trangchu->isHidden());
        QVERIFY(window_->tron->isHidden());
    }
}

void TestMainWindow::selectionFromCodeShowsNothing()
{
    window_->listv->setItemIndex(5);
    QCOMPARE(window_->listv->itemIndex(), 5);
    QCOMPARE(raised(), 0);
    QVERIFY(!window_->trangchu->isHidden());
    QVERIFY(window_->tron->isHidden());
}

void TestMainWindow::focusStaysOnTheList()
{
    QTRY_VERIFY(window_->listv->hasFocus());
    QTest::keyClick(window_.get(), Qt::Key_Tab);
    QTest::keyClick(window_->listv, Qt::Key_Tab);
    QTest::keyClick(window_->listv, Qt::Key_Backtab);
    QVERIFY(window_->listv->hasFocus());
    for (QWidget *w : {static_cast<QWidget *>(window_->TntLabel1), static_cast<QWidget *>(window_->trangchu),
                       static_cast<QWidget *>(window_->TntLabel2)})
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(window_->listv->hasFocus());
    QCOMPARE(raised(), 0);
    QVERIFY(!window_->trangchu->isHidden());
}

void TestMainWindow::regionOperationsTouchOnlyWhatChanges()
{
    TForm1 &w = *window_;
    int shows = 0, hides = 0;
    struct Counter : QObject {
        int *shows, *hides;
        Counter(int *s, int *h) : shows(s), hides(h) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::ShowToParent)
                ++*shows;
            if (e->type() == QEvent::HideToParent)
                ++*hides;
            return false;
        }
    } counter(&shows, &hides);
    for (MapView v : locator::allMapViews)
        w.picture(v)->installEventFilter(&counter);
    w.pkimquoc();
    QCOMPARE(shows, 1);
    QCOMPARE(hides, 1);
    w.pkimquoc(); // already shown: nothing to do
    QCOMPARE(shows, 1);
    QCOMPARE(hides, 1);
    w.pmongco();
    QCOMPARE(shows, 2);
    QCOMPARE(hides, 2);
    QVERIFY(w.tron->isHidden()); // the operations never touch the marker
    QCOMPARE(w.tron->pos(), locator::toQRect(locator::mapArea).topLeft());
    int visible = 0;
    for (MapView v : locator::allMapViews)
        visible += !w.picture(v)->isHidden();
    QCOMPARE(visible, 1);
}

void TestMainWindow::picturesAreNeverUnderTheMouse()
{
    // The pointer over a map is over the window: a press there reaches the
    // window, and hiding the map under the pointer leaves nothing to re-enter.
    TForm1 &w = *window_;
    const QPoint onTheMap(300, 100);
    QVERIFY(!w.trangchu->isHidden());
    QCOMPARE(w.childAt(onTheMap), nullptr);
    const std::pair<void (TForm1::*)(), MapView> regions[] = {{&TForm1::pkimquoc, MapView::kimquoc},
                                                              {&TForm1::pdongtong, MapView::dongtong},
                                                              {&TForm1::ptaytong, MapView::taytong},
                                                              {&TForm1::pdailyphu, MapView::dailyphu},
                                                              {&TForm1::pmongco, MapView::mongco}};
    for (const auto &[operation, view] : regions) {
        (w.*operation)();
        QVERIFY(!w.picture(view)->isHidden());
        QVERIFY(w.picture(view)->geometry().contains(onTheMap));
        QCOMPARE(w.childAt(onTheMap), nullptr);
    }
}

void TestMainWindow::overviewCoversTheMarker()
{
    const QImage before = grab();
    QCOMPARE(before.copy(locator::toQRect(locator::mapArea)), decodedPicture(MapView::trangchu));
    // Nothing selected: the marker shows, under the overview.
    window_->listvClick(window_->listv);
    QVERIFY(!window_->tron->isHidden());
    QCOMPARE(grab(), before);
}

void TestMainWindow::markerInvertsTheMapOnce()
{
    select(0); // Bách Hoa Cốc
    const QImage shot = grab();
    const QImage &map = decodedPicture(locator::placeAt(0)->region);
    const QPoint box = markerBox(0).topLeft();
    const QPoint mapCorner = locator::toQRect(locator::mapArea).topLeft();
    // Pixels are tested at their middles; the disc is as wide as the box.
    const double inner = locator::markerSize / 2.0 - 1, outer = locator::markerSize / 2.0 + 1;
    int inverted = 0;
    for (int y = 0; y < locator::markerSize; ++y) {
        for (int x = 0; x < locator::markerSize; ++x) {
            const QPoint win = box + QPoint(x, y);
            if (win.y() >= locator::clientHeight)
                continue;
            const QRgb under = map.pixel(win - mapCorner);
            const QRgb seen = shot.pixel(win);
            const QRgb inv = qRgb(255 - qRed(under), 255 - qGreen(under), 255 - qBlue(under));
            const double dx = x - locator::markerCentre, dy = y - locator::markerCentre;
            if (dx * dx + dy * dy <= inner * inner)
                QCOMPARE(seen, inv); // inside the disc: inverted once
            else if (dx * dx + dy * dy >= outer * outer)
                QCOMPARE(seen, under); // outside: untouched
            inverted += seen == inv && seen != under;
        }
    }
    // A disc covers π/4 of its box: more than three quarters.
    QVERIFY(inverted > locator::markerSize * locator::markerSize * 3 / 4);
    // Exactly the disc is inverted, rim included: a circle inset by half the
    // pen (in whole pixels) and as wide as the box less the pen plus one,
    // its outline centred on its edge, so that the disc reaches a real half
    // pen beyond it on every side.
    const int pen = window_->tron->pen().width;
    const int side = locator::markerSize - pen + 1;
    QPainterPath disc;
    disc.addEllipse(
        QRectF(pen / 2, pen / 2, side, side).adjusted(-pen / 2.0, -pen / 2.0, pen / 2.0, pen / 2.0));
    QImage expected(locator::markerSize, locator::markerSize, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        p.fillPath(disc, Qt::black);
    }
    for (int y = 0; y < locator::markerSize; ++y)
        for (int x = 0; x < locator::markerSize; ++x) {
            const QPoint win = box + QPoint(x, y);
            const QRgb under = map.pixel(win - mapCorner);
            const bool isInverted = shot.pixel(win) != under;
            if (isInverted != (expected.pixel(x, y) == qRgb(0, 0, 0)))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) of the marker's box is %3")
                                     .arg(x)
                                     .arg(y)
                                     .arg(isInverted ? "inverted" : "not inverted")));
        }
    // The rest of the map area is the picture itself.
    const QPoint onTheMap(300, 100);
    QCOMPARE(shot.pixel(onTheMap), map.pixel(onTheMap - mapCorner));
    // A repaint paints the picture first, so the inversion never builds up.
    window_->update();
    QCOMPARE(grab(), shot);
    window_->tron->repaint();
    QCOMPARE(grab(), shot);
}

void TestMainWindow::picturesDecodeOnFirstShowing()
{
    auto decodes = [this](MapView v) { return jpegOf(*window_->picture(v))->decodeCount(); };
    grab();
    QCOMPARE(decodes(MapView::trangchu), 1);
    for (MapView v : locator::regionViews)
        QCOMPARE(decodes(v), 0);
    select(6); // Cấm Địa Hậu Sơn, on kimquoc
    grab();
    QCOMPARE(decodes(MapView::kimquoc), 1);
    select(7); // another place on kimquoc
    select(2); // dongtong, shown
    grab();
    select(3); // dongtong again
    select(9); // back to kimquoc
    grab();
    QCOMPARE(decodes(MapView::kimquoc), 1);
    QCOMPARE(decodes(MapView::dongtong), 1);
    QCOMPARE(decodes(MapView::trangchu), 1);
    QCOMPARE(decodes(MapView::taytong), 0);
}

void TestMainWindow::overviewDecodesWhileTheWindowIsBuilt()
{
    const std::unique_ptr<TForm1> window = mainWindow();
    auto jpeg = [&](MapView v) { return jpegOf(*window->picture(v)); };
    // Built, not yet painted: the overview's one decode has started, and
    // its image waits for the first paint; the hidden maps are untouched.
    QCOMPARE(jpeg(MapView::trangchu)->decodeCount(), 1);
    QVERIFY(!jpeg(MapView::trangchu)->isDecoded());
    for (MapView v : locator::regionViews)
        QCOMPARE(jpeg(v)->decodeCount(), 0);
    const QImage shot = grabbed(*window);
    QVERIFY(jpeg(MapView::trangchu)->isDecoded());
    QCOMPARE(jpeg(MapView::trangchu)->decodeCount(), 1);
    QCOMPARE(shot.copy(locator::toQRect(locator::mapArea)), jpeg(MapView::trangchu)->image());
}

void TestMainWindow::clientSizeStaysFitted()
{
    // The rows whose marker reaches farthest towards each edge of the map,
    // then the first and the last row.
    using locator::PlaceEntry;
    const auto &places = locator::placeCatalogue();
    const auto [west, east] = std::minmax_element(
        places.begin(), places.end(), [](const PlaceEntry &a, const PlaceEntry &b) { return a.left < b.left; });
    const auto [north, south] = std::minmax_element(
        places.begin(), places.end(), [](const PlaceEntry &a, const PlaceEntry &b) { return a.top < b.top; });
    for (int row : {west->index, east->index, north->index, south->index, 0, lastRow}) {
        select(row);
        QCOMPARE(window_->size(), clientSize());
    }
}

// As the program runs it: deleted when closed, after which nothing of it
// may be touched (an address sanitizer run checks that).
void TestMainWindow::closingDeletesTheWindow()
{
    TForm1 *w = mainWindow().release();
    w->setAttribute(Qt::WA_DeleteOnClose);
    QVERIFY(showExposed(*w));
    QPointer<TForm1> alive(w);
    QVERIFY(w->close());
    QTRY_VERIFY(alive.isNull());
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
