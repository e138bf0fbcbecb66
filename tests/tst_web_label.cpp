// The web link at the top right: its settings, hover, the hand cursor, the
// mouse sequences that open or do not open the address, and its look.
#include "Unit1.h"
#include "control_layer.h"
#include "controls/cursor_table.h"
#include "controls/jpeg_image.h"
#include "controls/unicode_list_box.h"
#include "controls/web_label.h"
#include "main_window.h"
#include "places.h"

#include <QAccessible>
#include <QBitmap>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace tracuu;

namespace {

// One step of a mouse sequence, in window coordinates.
struct MouseStep {
    // Which QTest call mouseSequences() makes for this step; the button is ignored for a move.
    enum Kind { press, release, move, doubleClick } kind;
    Qt::MouseButton button;
    QPoint at;
};

} // namespace
// QTest::addColumn needs a registered metatype, so without this the list of steps cannot be a data
// column of mouseSequences_data().
Q_DECLARE_METATYPE(QList<MouseStep>)

class TestWebLabel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void settings();
    void hover();
    void mouseSequences_data();
    void mouseSequences();
    void failedOpenChangesNothing();
    void otherButtonsStartNothing_data();
    void otherButtonsStartNothing();
    void neverTakesTheFocus();
    void handCursor();
    void looks_data();
    void looks();
    void accessibleAsALink();

private:
    // Every test reaches the link through the window that init() creates anew, so the pointer is
    // only valid between init() and cleanup().
    TVrWebLabel *link() const { return window_->VrWebLabel1; }
    // With the link at (816, 0, 201, 25) the centre is (916, 12), the same point
    // mouseSequences_data() calls `in`.
    QPoint inside() const { return link()->geometry().center(); }
    // Grabs only the link's rectangle, so looks() can count pixels and test its rim without the
    // rest of the window.
    QImage grabLink() const { return test::grabbed(*window_, link()->geometry()); }

    // Created in init() and destroyed in cleanup(), so each test function starts from a freshly
    // shown window.
    std::unique_ptr<TForm1> window_;
    // Every URL handed to the opener, in order; its size is how many times the link tried to open
    // its address.
    QList<QUrl> opened_;
    // What the opener installed in init() returns; failedOpenChangesNothing() sets it to false to
    // make opening fail.
    bool openSucceeds_ = true;
    // Spies on OnError, OnMouseEnter and OnMouseLeave, counting from init() onward.
    std::unique_ptr<QSignalSpy> errors_, enters_, leaves_;
};

void TestWebLabel::initTestCase()
{
    initialiseControlLayer();
}

void TestWebLabel::init()
{
    window_ = test::mainWindow();
    opened_.clear();
    openSucceeds_ = true;
    // Replaces the real opener so no browser starts: the lambda only records the URL and reports
    // success or failure as openSucceeds_ says.
    link()->setOpener([this](const QUrl &url) {
        opened_.append(url);
        return openSucceeds_;
    });
    // The spies are made before the window is shown, so any signal from showing it counts too; the
    // move on the last line of init() keeps the first enter for the tests.
    errors_ = std::make_unique<QSignalSpy>(link(), &TVrWebLabel::OnError);
    enters_ = std::make_unique<QSignalSpy>(link(), &TVrWebLabel::OnMouseEnter);
    leaves_ = std::make_unique<QSignalSpy>(link(), &TVrWebLabel::OnMouseLeave);
    QVERIFY(test::showExposed(*window_));
    // A pointer left over from an earlier test could start on the link; from here hover() sees
    // exactly one enter when it moves in.
    QTest::mouseMove(window_.get(), QPoint(500, 300)); // start away from the link
}

void TestWebLabel::cleanup()
{
    // The spies go first, while the link they are connected to still exists inside the window.
    errors_.reset();
    enters_.reset();
    leaves_.reset();
    window_.reset();
}

void TestWebLabel::settings()
{
    const TVrWebLabel &l = *link();
    // The text rectangle checked below is this rectangle inset by one pixel on each side: 201 − 2
    // = 199 wide, 25 − 2 = 23 high.
    QCOMPARE(l.geometry(), QRect(816, 0, 201, 25));
    QCOMPARE(l.caption(), locator::toQString(publisherUrl));
    QCOMPARE(l.url(), l.caption());
    // The caption's bare domain is the link's host.
    const QString domain = locator::toQString(publisherDomain());
    QCOMPARE(QUrl(l.url()).host(), domain);
    QVERIFY(window_->windowTitle().endsWith(QLatin1Char(' ') + domain));
    // Both fonts are checked alike, so hovering changes only the colour, never the size or weight.
    for (const FontDef *f : {&l.fontLeave(), &l.fontEnter()}) {
        QCOMPARE(f->name, QStringLiteral("Arial"));
        QCOMPARE(f->height, -16);
        QVERIFY(f->bold && f->underline && !f->italic);
    }
    QCOMPARE(l.fontLeave().color, TColor::clSilver);
    QCOMPARE(l.fontEnter().color, TColor::clAqua);
    QVERIFY(l.transparent());
    QCOMPARE(l.cursorNumber(), CursorTable::handPoint);
    QCOMPARE(l.textRect(), QRect(1, 1, 199, 23));
    // init() left the pointer at (500, 300), outside the link.
    QVERIFY(!l.mouseInside());
}

void TestWebLabel::hover()
{
    QTest::mouseMove(window_.get(), inside());
    // Enter and leave arrive through the event loop, hence the polling QTRY_ rather than a plain
    // check.
    QTRY_VERIFY(link()->mouseInside());
    QCOMPARE(enters_->count(), 1);
    QTest::mouseMove(window_.get(), QPoint(700, 300));
    QTRY_VERIFY(!link()->mouseInside());
    QCOMPARE(leaves_->count(), 1);
    // Also where no text is drawn: the rectangle's corners.
    QTest::mouseMove(window_.get(), link()->geometry().bottomLeft());
    QTRY_VERIFY(link()->mouseInside());
    // Hovering alone never opens anything.
    QCOMPARE(opened_.size(), 0);
}

void TestWebLabel::mouseSequences_data()
{
    QTest::addColumn<QList<MouseStep>>("steps");
    QTest::addColumn<int>("opens");
    // `in` is the link's centre and `corner` its bottomRight(); `out` and `title` are points
    // outside the link.
    const QPoint in(916, 12), corner(1016, 24), out(700, 300), title(400, 40);
    const Qt::MouseButton L = Qt::LeftButton;
    using S = MouseStep;
    // Each row lists the steps in order; `opens` is how many URLs the opener must have received by
    // the end.
    QTest::newRow("click") << QList<S>{{S::move, L, in}, {S::press, L, in}, {S::release, L, in}} << 1;
    QTest::newRow("click in a corner without text")
        << QList<S>{{S::move, L, corner}, {S::press, L, corner}, {S::release, L, corner}} << 1;
    // Releasing away from the link cancels the press.
    QTest::newRow("press, leave, release")
        << QList<S>{{S::move, L, in}, {S::press, L, in}, {S::move, L, out}, {S::release, L, out}} << 0;
    // Coming back before the release still opens: what counts is that the press started on the
    // link and the release ends on it.
    QTest::newRow("press, leave, come back, release") << QList<S>{{S::move, L, in},
                                                                  {S::press, L, in},
                                                                  {S::move, L, out},
                                                                  {S::move, L, in},
                                                                  {S::release, L, in}}
                                                      << 1;
    // A release on the link opens nothing unless the press began on it.
    QTest::newRow("press elsewhere, release on the link")
        << QList<S>{{S::move, L, title}, {S::press, L, title}, {S::move, L, in}, {S::release, L, in}} << 0;
    // Two presses and two releases, the second press reported as a double click.
    QTest::newRow("double click opens twice") << QList<S>{{S::move, L, in}, {S::doubleClick, L, in}} << 2;
    // Only the left button opens; the first move uses L only because a move ignores the button.
    QTest::newRow("right button") << QList<S>{{S::move, L, in},
                                              {S::press, Qt::RightButton, in},
                                              {S::release, Qt::RightButton, in}}
                                  << 0;
    QTest::newRow("middle button") << QList<S>{{S::move, L, in},
                                               {S::press, Qt::MiddleButton, in},
                                               {S::release, Qt::MiddleButton, in}}
                                   << 0;
}

void TestWebLabel::mouseSequences()
{
    QFETCH(QList<MouseStep>, steps);
    QFETCH(int, opens);
    // Through the window system, so Qt routes each event to the control
    // under the pointer and keeps its implicit grab as on a real screen.
    QWindow *w = window_->windowHandle();
    // Steps run one after another with no waiting, so each sequence is delivered exactly as
    // listed.
    for (const MouseStep &s : steps) {
        switch (s.kind) {
        case MouseStep::press: QTest::mousePress(w, s.button, {}, s.at); break;
        case MouseStep::release: QTest::mouseRelease(w, s.button, {}, s.at); break;
        case MouseStep::move: QTest::mouseMove(w, s.at); break;
        case MouseStep::doubleClick: QTest::mouseDClick(w, s.button, {}, s.at); break;
        }
    }
    // Each recorded URL must be the publisher address, and none of the sequences may raise
    // OnError, because the opener always succeeds here.
    QCOMPARE(opened_.size(), opens);
    for (const QUrl &u : opened_)
        QCOMPARE(u, QUrl(locator::toQString(publisherUrl)));
    QCOMPARE(errors_->count(), 0);
}

void TestWebLabel::otherButtonsStartNothing_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

// The link's own press handling is the left button's: with another button
// held it does not follow the pointer itself (Qt withholds the leave until
// that button is released), and nothing opens.
void TestWebLabel::otherButtonsStartNothing()
{
    QFETCH(Qt::MouseButton, button);
    QWindow *w = window_->windowHandle();
    const QPoint out(700, 300);
    QTest::mouseMove(w, inside());
    QTRY_VERIFY(link()->mouseInside());
    QTest::mousePress(w, button, {}, inside());
    QTest::mouseMove(w, out);
    // Moving out with the other button held leaves the link believing the pointer is still inside
    // and sends no leave.
    QVERIFY(link()->mouseInside());
    QCOMPARE(leaves_->count(), 0);
    QTest::mouseRelease(w, button, {}, out);
    // The leave only comes once the button is released, so it is polled for.
    QTRY_VERIFY(!link()->mouseInside());
    QCOMPARE(leaves_->count(), 1);
    QCOMPARE(opened_.size(), 0);
    QCOMPARE(errors_->count(), 0);
}

void TestWebLabel::failedOpenChangesNothing()
{
    // Every open attempt in this test reports failure.
    openSucceeds_ = false;
    QTest::mouseMove(window_.get(), inside());
    QTRY_VERIFY(link()->mouseInside());
    // The reference picture is taken while hovered, so the comparison below also checks that the
    // aqua hover look survives the failure.
    const QImage before = test::grabbed(*window_);
    const int windows = QApplication::topLevelWidgets().size();
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, inside());
    // One click makes exactly one attempt; the failure produces a single OnError.
    QCOMPARE(opened_.size(), 1); // tried once, not retried
    QCOMPARE(errors_->count(), 1);
    // The count of top-level widgets must not change, so no message window opened.
    QCOMPARE(QApplication::topLevelWidgets().size(), windows); // no box
    QCOMPARE(test::grabbed(*window_), before);
    // The failure does not reset the hover state.
    QVERIFY(link()->mouseInside());
}

void TestWebLabel::neverTakesTheFocus()
{
    QCOMPARE(link()->focusPolicy(), Qt::NoFocus);
    // The list control has the focus from the start; the click on the link must leave it there.
    QTRY_VERIFY(window_->listv->hasFocus());
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, inside());
    QVERIFY(window_->listv->hasFocus());
    // Keys that move focus or would activate something go to the list, then Space and Return go
    // straight to the link; none of them may open the address.
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(window_->listv, k);
    QTest::keyClick(link(), Qt::Key_Space);
    QTest::keyClick(link(), Qt::Key_Return);
    QVERIFY(window_->listv->hasFocus());
    // The single URL is the one from the mouse click above.
    QCOMPARE(opened_.size(), 1); // only the click
}

void TestWebLabel::handCursor()
{
    const QCursor hand = CursorTable::global().cursor(CursorTable::handPoint);
    QCOMPARE(hand.shape(), Qt::BitmapCursor);
    // The hot spot must sit on a drawn pixel of the mask, checked two lines down.
    QCOMPARE(hand.hotSpot(), QPoint(10, 5));
    QCOMPARE(hand.bitmap().size(), QSize(32, 32));
    QCOMPARE(hand.mask().size(), QSize(32, 32));
    QCOMPARE(hand.bitmap().depth(), 1);
    // The hot spot is on the drawn finger.
    QCOMPARE(hand.mask().toImage().pixelIndex(10, 5), 1);
    // It is a picture in colours, which every platform can show (Wayland
    // shows a cursor's pixels only): the committed hand, black and white on
    // a clear ground.
    QCOMPARE(hand.pixmap().devicePixelRatio(), 1.0);
    // Both the cursor's picture and the resource image are brought to ARGB32 so pixels compare
    // directly.
    const QImage picture = hand.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage drawn =
        QImage(QStringLiteral(":/cursors/handpoint.xpm")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), drawn.size());
    int opaque = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            // Each pixel must match the resource in transparency; opaque ones must be fully opaque
            // and equal in colour.
            QCOMPARE(qAlpha(p), qAlpha(drawn.pixel(x, y)));
            if (qAlpha(p) == 0)
                continue;
            QCOMPARE(qAlpha(p), 255);
            QCOMPARE(qRgb(qRed(p), qGreen(p), qBlue(p)), drawn.pixel(x, y));
            ++opaque;
        }
    // More than 100 opaque pixels rules out an empty or almost blank picture passing the
    // comparison.
    QVERIFY(opaque > 100);
    QCOMPARE(picture.pixel(10, 5), qRgb(255, 255, 255)); // inside the fingertip
    QCOMPARE(link()->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(link()->cursor().hotSpot(), QPoint(10, 5));
    // The whole rectangle belongs to the link, corners included.
    const QRect r = link()->geometry();
    // childAt() at each corner and the centre must find the link itself, so the hand shows over
    // the whole rectangle, not only over the text.
    for (const QPoint &p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()})
        QCOMPARE(window_->childAt(p), static_cast<QWidget *>(link()));
    // A number the table does not know yields the ordinary arrow.
    QCOMPARE(CursorTable::global().cursor(12345).shape(), Qt::ArrowCursor);
}

void TestWebLabel::looks_data()
{
    QTest::addColumn<bool>("hovered");
    QTest::newRow("not hovered: silver") << false;
    QTest::newRow("hovered: aqua") << true;
}

void TestWebLabel::looks()
{
    QFETCH(bool, hovered);
    if (hovered) {
        QTest::mouseMove(window_.get(), inside());
        QTRY_VERIFY(link()->mouseInside());
    }
    const QImage img = grabLink();
    const QColor face = window_->palette().color(QPalette::Window);
    // The two colours are the RGB values of clSilver and clAqua; `other` is whichever the current
    // state must not show.
    const QRgb text = hovered ? qRgb(0, 255, 255) : qRgb(192, 192, 192);
    const QRgb other = hovered ? qRgb(192, 192, 192) : qRgb(0, 255, 255);
    int textPixels = 0, halo = 0, otherPixels = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            textPixels += p == text;
            otherPixels += p == other;
            // Pure white pixels are counted separately; more than 100 must be present in either
            // state.
            halo += p == qRgb(255, 255, 255);
        }
    QVERIFY2(textPixels > 100, qPrintable(QString::number(textPixels)));
    // Not one pixel of the other state's colour may appear.
    QCOMPARE(otherPixels, 0);
    QVERIFY(halo > 100);
    // Nothing outside the text rectangle: the 1-pixel rim is background.
    for (int x = 0; x < img.width(); ++x) {
        // Rows 0 and height − 1 lie outside the text rectangle (1, 1, 199, 23), so they must show
        // the window's background colour.
        QCOMPARE(img.pixelColor(x, 0), face);
        QCOMPARE(img.pixelColor(x, img.height() - 1), face);
    }
    // Centred: ink about as far from the left as from the right.
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == text) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Left margin is `left`, right margin is width − 1 − right; for a width of 201 with ink from
    // 20 to 180 both margins are 20, and up to 3 pixels of difference is allowed.
    QVERIFY2(qAbs(left - (img.width() - 1 - right)) <= 3,
             qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
}

void TestWebLabel::accessibleAsALink()
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(link());
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Link);
    // Both the name and the value are the publisher address, the same text as the caption.
    QCOMPARE(a->text(QAccessible::Name), locator::toQString(publisherUrl));
    QCOMPARE(a->text(QAccessible::Value), locator::toQString(publisherUrl));
    // This matches the NoFocus policy checked in neverTakesTheFocus().
    QVERIFY(!a->state().focusable);
}

QTEST_MAIN(TestWebLabel)
#include "tst_web_label.moc"
