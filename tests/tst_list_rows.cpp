// The list box keeps each row's picture once painted and copies it while
// the row looks the same. The copies must give the very pixels the style
// paints, in every look a row takes, and a changed look must never show a
// kept picture. Run on whole and fractional screen scales.
#include "controls/list_row_delegate.h"
#include "form_definition.h"
#include "list_box.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace tracuu;

namespace {

// The style's own painting, every row the list's height.
class StyleRows : public QStyledItemDelegate {
public:
    explicit StyleRows(int height) : height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

QImage render(QWidget &widget)
{
    const qreal ratio = widget.devicePixelRatioF();
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    widget.render(&image);
    return image;
}

enum class Look {
    plain,
    selectedFocused,
    selectedUnfocused,
    scrolled,
    darkAfterLight,
    textColourAfter,
    fontAfterFont,
    styleSheet
};

} // namespace

Q_DECLARE_METATYPE(Look)

class TestListRows : public QObject {
    Q_OBJECT
private slots:
    void copiesAreThePaintedPixels_data();
    void copiesAreThePaintedPixels();
};

void TestListRows::copiesAreThePaintedPixels_data()
{
    QTest::addColumn<Look>("look");
    QTest::newRow("nothing selected") << Look::plain;
    QTest::newRow("selected, focused") << Look::selectedFocused;
    QTest::newRow("selected, focus elsewhere") << Look::selectedUnfocused;
    QTest::newRow("scrolled to the end") << Look::scrolled;
    QTest::newRow("dark palette after light") << Look::darkAfterLight;
    QTest::newRow("other text colour after") << Look::textColourAfter;
    QTest::newRow("larger font after the list's") << Look::fontAfterFont;
    QTest::newRow("style sheet background") << Look::styleSheet;
}

void TestListRows::copiesAreThePaintedPixels()
{
    QFETCH(Look, look);
    QTemporaryDir pictures;
    const ControlDef &def = *TFORM1().control(QStringLiteral("listv"));
    QWidget window;
    window.resize(def.bounds.width() + 120, def.bounds.height());
    TTntListBox *list = test::listBoxAsDefined(&window);
    auto *elsewhere = new QLineEdit(&window);
    elsewhere->setGeometry(def.bounds.width() + 10, 0, 100, 24);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    auto *kept = qobject_cast<ListRowDelegate *>(list->itemDelegate());
    QVERIFY(kept);
    StyleRows style(def.itemHeight);

    switch (look) {
    case Look::plain: break;
    case Look::selectedFocused:
        list->setFocus();
        list->setItemIndex(5);
        break;
    case Look::selectedUnfocused:
        list->setItemIndex(5);
        elsewhere->setFocus();
        break;
    case Look::scrolled: list->setItemIndex(int(def.items.size()) - 1); break;
    case Look::darkAfterLight: {
        render(*list);
        QPalette dark = list->palette();
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
        list->setPalette(dark);
        break;
    }
    case Look::textColourAfter: {
        render(*list);
        QPalette red = list->palette();
        red.setColor(QPalette::Text, Qt::red);
        list->setPalette(red);
        break;
    }
    case Look::fontAfterFont: {
        render(*list);
        FontDef larger = def.font;
        larger.height -= 3;
        list->setListFont(larger);
        break;
    }
    case Look::styleSheet: {
        // A plain colour in the palette, and a picture the style sheet
        // paints over it.
        QImage stripes(8, 8, QImage::Format_RGB32);
        stripes.fill(QColor(0xFF, 0xF0, 0xC0));
        for (int x = 0; x < 8; ++x)
            stripes.setPixel(x, x, qRgb(0xC0, 0xC0, 0xFF));
        QVERIFY(stripes.save(pictures.filePath(QStringLiteral("stripes.png"))));
        list->setItemIndex(2);
        list->setStyleSheet(QStringLiteral("QListView { background-color: white; background-image: url(%1); }")
                                .arg(pictures.filePath(QStringLiteral("stripes.png"))));
        break;
    }
    }
    // Let the list take in the change (a new current row, a new style).
    QCoreApplication::processEvents();

    const int copiedBefore = kept->rowsCopied();
    const QImage first = render(*list);
    const QImage second = render(*list);
    list->setItemDelegate(&style);
    const QImage expected = render(*list);
    list->setItemDelegate(kept);

    QCOMPARE(first, expected);
    QCOMPARE(second, expected);
    // Copies are made wherever rows fall on whole device pixels, and never
    // over a background a style sheet paints.
    const qreal ratio = list->devicePixelRatioF();
    if (look == Look::styleSheet)
        QCOMPARE(kept->rowsCopied(), copiedBefore);
    else if (std::floor(ratio) == ratio)
        QVERIFY(kept->rowsCopied() > copiedBefore);
}

QTEST_MAIN(TestListRows)
#include "tst_list_rows.moc"
