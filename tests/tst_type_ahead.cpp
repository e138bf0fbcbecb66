// The list's type-ahead search on the place labels, without a window: the
// prefix and its reset, Backspace, and how typed letters are compared.
#include "controls/type_ahead.h"

#include "places.h"

#include <QTest>

using namespace tracuu;
using tracuu::test::rowOf;

namespace {

struct Stroke {
    QChar c;   // TypeAhead::backspace for Backspace
    qint64 at; // milliseconds
};

// Characters typed 100 ms apart, "\b" standing for Backspace.
QList<Stroke> typed(const QString &text)
{
    QList<Stroke> strokes;
    qint64 at = 0;
    for (QChar c : text) {
        strokes.append({c, at});
        at += 100;
    }
    return strokes;
}

} // namespace
Q_DECLARE_METATYPE(QList<Stroke>)

class TestTypeAhead : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void words_data();
    void words();
    void emptyList();
};

void TestTypeAhead::rows_data()
{
    QTest::addColumn<QList<Stroke>>("strokes");
    QTest::addColumn<QList<int>>("rows"); // the answer after each stroke; -1: none
    using L = QList<int>;
    // The first labels with a t and with an x, far down the list.
    const int tamHiep = rowOf(u"Tam Hiệp Sạn Đạo (105)"), xiVuu = rowOf(u"Xi Vưu Động (105)");

    // Timing and Backspace.
    QTest::newRow("t") << typed("t") << L{tamHiep};
    QTest::newRow("tt within half a second") << typed("tt") << L{tamHiep, -1};
    QTest::newRow("t again after half a second") << QList<Stroke>{{'t', 0}, {'t', 500}} << L{tamHiep, tamHiep};
    QTest::newRow("a new prefix after half a second") << QList<Stroke>{{'t', 0}, {'h', 500}} << L{tamHiep, 31};
    QTest::newRow("the clock runs from the last key")
        << QList<Stroke>{{'t', 0}, {'h', 400}, {'i', 800}} << L{tamHiep, 79, 84};
    QTest::newRow("Backspace with an empty prefix") << typed("\b") << L{0};
    QTest::newRow("Backspace to empty gives row 0") << typed("x\b") << L{xiVuu, 0};
    QTest::newRow("Backspace back to one letter") << typed("ti\b") << L{tamHiep, 89, tamHiep};
    // A character outside the basic plane comes as two UTF-16 units; one
    // Backspace removes both, and the prefix matches again at once.
    QTest::newRow("Backspace after an emoji") << typed(QStringLiteral("c\U0001F600\bô")) << L{6, -1, -1, 6, 11};
    QTest::newRow("Backspace after U+20000") << typed(QStringLiteral("c\U00020000\bô")) << L{6, -1, -1, 6, 11};
    QTest::newRow("no label begins with z") << typed("z") << L{-1};

    // Letters compared as typed, only case ignored.
    QTest::newRow("ho is Hoa, not Hồ") << typed("ho") << L{31, 35};
    QTest::newRow("d is Dược, not Đại") << typed("d") << L{28};
    QTest::newRow("ba is Bang, not Bách") << typed("ba") << L{0, 2};
    QTest::newRow("tha is Thanh, not Thái") << typed("tha") << L{tamHiep, 79, 82};
    QTest::newRow("thi is Thiên, not Thị") << typed("thi") << L{tamHiep, 79, 84};
    QTest::newRow("co begins no label") << typed("co") << L{6, -1};
    QTest::newRow("cô") << typed("cô") << L{6, 11};
    QTest::newRow("cổ") << typed("cổ") << L{6, 10};
    QTest::newRow("hòa with the label's tone placement") << typed("hòa") << L{31, 36, 36};
    QTest::newRow("hoà with today's tone placement") << typed("hoà") << L{31, 35, -1};
    QTest::newRow("upper case P H") << typed("PH") << L{63, 63};
    QTest::newRow("the double space of Miêu Lĩnh")
        << typed("miêu lĩnh  (") << L{51, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56};
    QTest::newRow("one space is not two")
        << typed("miêu lĩnh (") << L{51, 56, 56, 56, 56, 56, 56, 56, 56, 56, -1};

    // Vietnamese capitals and small letters are one letter.
    QTest::newRow("Đ") << typed("Đ") << L{17};
    QTest::newRow("đ") << typed("đ") << L{17};
    QTest::newRow("ĐÔN") << typed("ĐÔN") << L{17, 21, 21};
    QTest::newRow("ĐỒNG") << typed("ĐỒNG") << L{17, 25, 25, 25};
    QTest::newRow("đồng") << typed("đồng") << L{17, 25, 25, 25};
    QTest::newRow("KỲ") << typed("KỲ") << L{44, 48};

    // A base letter and its combining marks match the precomposed letter.
    QTest::newRow("c o U+0302") << typed(QStringLiteral("co\u0302")) << L{6, -1, 11};
    QTest::newRow("H o U+0302 U+0300") << typed(QStringLiteral("Ho\u0302\u0300")) << L{31, 35, -1, 33};
    QTest::newRow("Backspace removes the mark") << typed(QStringLiteral("co\u0302\b")) << L{6, -1, 11, -1};
}

void TestTypeAhead::rows()
{
    QFETCH(QList<Stroke>, strokes);
    QFETCH(QList<int>, rows);
    qint64 now = 0;
    TypeAhead search;
    search.setItems(locator::catalogueLabels());
    search.setClock([&now] { return now; });
    QList<int> got;
    for (const Stroke &s : strokes) {
        now = 10'000 + s.at;
        got.append(search.type(s.c));
    }
    QCOMPARE(got, rows);
}

void TestTypeAhead::words_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("prefix");
    // What an input method commits: the word and the space that ended it.
    QTest::newRow("cô") << QStringLiteral("cô ") << 11 << QStringLiteral("cô ");
    QTest::newRow("đồ: the space finds nothing, the row stays")
        << QStringLiteral("đồ ") << 25 << QStringLiteral("đồ ");
    QTest::newRow("cử") << QStringLiteral("cử ") << 13 << QStringLiteral("cử ");
    QTest::newRow("a word no label begins with")
        << QStringLiteral("xyz") << rowOf(u"Xi Vưu Động (105)") << QStringLiteral("xyz");
    QTest::newRow("nothing at all") << QStringLiteral("zz") << -1 << QStringLiteral("zz");
}

void TestTypeAhead::words()
{
    QFETCH(QString, word);
    QFETCH(int, row);
    QFETCH(QString, prefix);
    qint64 now = 10'000;
    TypeAhead search;
    search.setItems(locator::catalogueLabels());
    search.setClock([&now] { return now; });
    QCOMPARE(search.type(word), row);
    QCOMPARE(search.prefix(), prefix);
    now += TypeAhead::resetMs;
    QCOMPARE(search.prefix(), QString()); // reset
}

void TestTypeAhead::emptyList()
{
    TypeAhead search;
    QCOMPARE(search.type(TypeAhead::backspace), -1);
    QCOMPARE(search.type(QChar(u'a')), -1);
}

QTEST_GUILESS_MAIN(TestTypeAhead)
#include "tst_type_ahead.moc"
