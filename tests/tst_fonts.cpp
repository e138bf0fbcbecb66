// The fonts the window's definition names: each is asked for by the
// installed part of its family list, and that gives the very font, and
// the very letters, the whole list gives.
#include "controls/vcl_types.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>

using namespace tracuu;

namespace {

// The text in `font`, black on white.
QImage render(const QFont &font, const QString &text)
{
    QImage image(700, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignLeft | Qt::AlignTop, text);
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
};

void TestFonts::sameFontAsTheWholeList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::newRow("title") << "Arial" << -43 << true << false;
    QTest::newRow("heading") << "Arial" << -13 << true << false;
    QTest::newRow("link") << "Arial" << -16 << true << true;
    QTest::newRow("list") << "Tahoma" << -15 << false << false;
    QTest::newRow("window") << "MS Sans Serif" << -11 << false << false;
    QTest::newRow("installed first") << "DejaVu Sans" << -12 << false << false;
    QTest::newRow("nothing installed") << "No Such Family Anywhere" << -12 << false << false;
}

void TestFonts::sameFontAsTheWholeList()
{
    QFETCH(QString, name);
    QFETCH(int, height);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    const FontDef def{name, height, bold, false, underline, TColor::clBlack, FontCharset::ANSI_CHARSET};
    const QFont ours = toQFont(def);
    QFont whole = ours;
    whole.setFamilies(fontFamiliesFor(name));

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

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
