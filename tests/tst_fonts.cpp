// The fonts the window's definition names: each is asked for by the
// installed part of its family list, and that gives the very font, and
// the very letters, the whole list gives. Where fallback fonts are left
// out, every text the window shows in that font looks as it does with them.
#include "controls/fonts.h"
#include "form_definition.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>

using namespace tracuu;

namespace {

// The text in `font`, black on white.
QImage render(const QFont &font, const QString &text, QSize size = {700, 60})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return image;
}

bool listed(const QString &family)
{
    for (const QString &f : QFontDatabase::families())
        if (f.section(QLatin1String(" ["), 0, 0).compare(family, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void sameFontAsTheWholeList_data();
    void sameFontAsTheWholeList();
    void noFallbackChangesNoLetter();
};

void TestFonts::sameFontAsTheWholeList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("ownLetters");
    QTest::newRow("title") << "Arial" << -43 << true << false << true;
    QTest::newRow("heading") << "Arial" << -13 << true << false << true;
    QTest::newRow("link") << "Arial" << -16 << true << true << true;
    QTest::newRow("list") << "Tahoma" << -15 << false << false << true;
    QTest::newRow("window") << "MS Sans Serif" << -11 << false << false << true;
    QTest::newRow("installed first") << "DejaVu Sans" << -12 << false << false << true;
    QTest::newRow("nothing installed") << "No Such Family Anywhere" << -12 << false << false << false;
}

void TestFonts::sameFontAsTheWholeList()
{
    QFETCH(QString, name);
    QFETCH(int, height);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(bool, ownLetters);
    const FontDef def{name, height, bold, false, underline, TColor::clBlack};
    const QFont ours = toQFont(def);
    QFont whole = ours;
    whole.setFamilies(fontFamiliesFor(name));
    whole.setStyleStrategy(QFont::PreferDefault);

    // Fallback fonts are left out only where the family has every
    // Vietnamese letter; a family that is not there keeps them.
    QCOMPARE(ownLettersSuffice(name), ownLetters);
    QCOMPARE(ours.styleStrategy() == QFont::NoFontMerging, ownLetters);

    // The installed tail of the list, in its order; all of it when no
    // family of it is installed.
    const QStringList all = fontFamiliesFor(name), installed = installedFontFamiliesFor(name);
    QCOMPARE(ours.families(), installed);
    QVERIFY(!installed.isEmpty());
    QCOMPARE(all.mid(all.size() - installed.size()), installed);
    if (installed.size() < all.size())
        QVERIFY(listed(installed.first()));
    for (const QString &skipped : all.first(all.size() - installed.size()))
        QVERIFY(!listed(skipped));

    // The same font, and the same letters pixel for pixel.
    QCOMPARE(QFontInfo(ours).family(), QFontInfo(whole).family());
    QCOMPARE(QFontInfo(ours).styleName(), QFontInfo(whole).styleName());
    QCOMPARE(QFontInfo(ours).pixelSize(), QFontInfo(whole).pixelSize());
    const QString text =
        QStringLiteral("TRA CỨU ĐỊA ĐIỂM VẠN DỰC · Chọn Khu Vực: · Đông Long Hổ Huyễn Cảnh (35)");
    QCOMPARE(render(ours, text), render(whole, text));
}

// Every text of the window, each in its control's font, with and without
// fallback fonts: a letter its font lacked would come from another font in
// one and show as a box in the other.
void TestFonts::noFallbackChangesNoLetter()
{
    struct Text {
        QString control;
        FontDef font;
        QStringList lines;
    };
    std::vector<Text> texts;
    for (const ControlDef &c : TFORM1().controls) {
        if (c.kind == ControlKind::TTntLabel || c.kind == ControlKind::TTntListBox)
            texts.push_back({c.name, c.font, c.items.isEmpty() ? QStringList{c.caption} : c.items});
        if (c.kind == ControlKind::TVrWebLabel) {
            texts.push_back({c.name, c.link.fontLeave, {c.link.caption}});
            texts.push_back({c.name + QStringLiteral(" hovered"), c.link.fontEnter, {c.link.caption}});
        }
    }
    QCOMPARE(texts.size(), size_t(5)); // two labels, the link as left and hovered, the list
    for (const Text &t : texts) {
        QVERIFY2(!t.lines.join(QString()).isEmpty(), qPrintable(t.control));
        const QFont ours = toQFont(t.font);
        QFont merging = ours;
        merging.setStyleStrategy(QFont::PreferDefault);
        const QSize size(800, 40 * int(t.lines.size()));
        const QString text = t.lines.join(QLatin1Char('\n'));
        QVERIFY2(render(ours, text, size) == render(merging, text, size), qPrintable(t.control));
    }
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
