// What the desktop learns about the program from its files: the desktop
// entry, the metainfo, the icons and the man page must name the same
// application id, binary and version as the program and the build.
#include "application.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

using namespace tracuu;

namespace {

const QString appId = QStringLiteral(TRACUU_APP_ID);
const QString sourceDir = QStringLiteral(TRACUU_SOURCE_DIR);

QString packagingFile(const QString &name)
{
    return sourceDir + QStringLiteral("/packaging/") + name;
}

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The keys of the [Desktop Entry] group; empty if the file cannot be read.
QMap<QString, QString> desktopEntry(const QString &path)
{
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QString &line : readText(path).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (inGroup && eq > 0)
            keys.insert(line.left(eq), line.mid(eq + 1));
    }
    return keys;
}

struct Metainfo {
    QString id, launchable, binary;
    QStringList releaseVersions, releaseDates;
};

Metainfo readMetainfo(const QString &path)
{
    Metainfo m;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return m;
    QXmlStreamReader xml(&f);
    QStringList open;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            open.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        const QString parent = open.value(open.size() - 1);
        open.append(name);
        if (name == QStringLiteral("release") && parent == QStringLiteral("releases")) {
            m.releaseVersions.append(xml.attributes().value(QStringLiteral("version")).toString());
            m.releaseDates.append(xml.attributes().value(QStringLiteral("date")).toString());
        } else if (name == QStringLiteral("id") && parent == QStringLiteral("component")) {
            m.id = xml.readElementText();
            open.removeLast();
        } else if (name == QStringLiteral("launchable") &&
                   xml.attributes().value(QStringLiteral("type")) == QStringLiteral("desktop-id")) {
            m.launchable = xml.readElementText();
            open.removeLast();
        } else if (name == QStringLiteral("binary") && parent == QStringLiteral("provides")) {
            m.binary = xml.readElementText();
            open.removeLast();
        }
    }
    if (xml.hasError())
        m.id = QStringLiteral("unreadable: ") + xml.errorString();
    return m;
}

const QList<int> iconSizes = {TRACUU_ICON_SIZES};

} // namespace

class TestPackaging : public QObject {
    Q_OBJECT
private slots:
    void everyFileNamesTheApplicationId();
    void everyFileCarriesTheProjectVersion();
    void programIcon_data();
    void programIcon();
    void iconSizesAreTheHicolorSet();
};

// The window reports the application id; the desktop finds the entry by
// it, the entry names the icon and the binary, the metainfo the entry.
void TestPackaging::everyFileNamesTheApplicationId()
{
    QCOMPARE(QGuiApplication::desktopFileName(), appId);

    const QString desktopPath = packagingFile(appId + QStringLiteral(".desktop"));
    const auto entry = desktopEntry(desktopPath);
    QVERIFY2(!entry.isEmpty(), qPrintable(desktopPath));
    QCOMPARE(entry.value(QStringLiteral("Icon")), appId);
    QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("tracuu"));

    const Metainfo meta = readMetainfo(packagingFile(appId + QStringLiteral(".metainfo.xml")));
    QCOMPARE(meta.id, appId);
    QCOMPARE(meta.launchable, appId + QStringLiteral(".desktop"));
    QCOMPARE(meta.binary, entry.value(QStringLiteral("Exec")));
}

// A new version is announced in the metainfo, the man page and the Debian
// changelog at once; a release the software centre lists has a date.
void TestPackaging::everyFileCarriesTheProjectVersion()
{
    const QString version = QStringLiteral(TRACUU_VERSION);

    const Metainfo meta = readMetainfo(packagingFile(appId + QStringLiteral(".metainfo.xml")));
    QVERIFY(!meta.releaseVersions.isEmpty());
    QCOMPARE(meta.releaseVersions.first(), version);
    for (const QString &date : meta.releaseDates)
        QVERIFY2(QDate::fromString(date, Qt::ISODate).isValid(), qPrintable(date));

    const QString man = readText(packagingFile(QStringLiteral("tracuu.1")));
    const auto th = QRegularExpression(QStringLiteral("^\\.TH TRACUU 1 (\\S+) \"tracuu ([^\"]+)\""),
                                       QRegularExpression::MultilineOption)
                        .match(man);
    QVERIFY2(th.hasMatch(), "the man page has no .TH line with the version");
    QCOMPARE(th.captured(2), version);
    QVERIFY2(QDate::fromString(th.captured(1), Qt::ISODate).isValid(), qPrintable(th.captured(1)));

    const QString changelog = readText(sourceDir + QStringLiteral("/debian/changelog"));
    const auto top = QRegularExpression(QStringLiteral("^tracuu \\(([^)-]+)")).match(changelog);
    QVERIFY2(top.hasMatch(), "debian/changelog does not start with a tracuu entry");
    QCOMPARE(top.captured(1), version);
}

void TestPackaging::programIcon_data()
{
    QTest::addColumn<int>("size");
    for (int size : iconSizes)
        QTest::addRow("%d px", size) << size;
}

// Each icon has its folder's size and a transparent background, so docks
// and software centres can show it on any colour.
void TestPackaging::programIcon()
{
    QFETCH(int, size);
    const QString path = packagingFile(QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId));
    const QImage icon(path);
    QVERIFY2(!icon.isNull(), qPrintable(path));
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(size - 1, size - 1)), 0);
    QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
}

// Nothing else is installed: a folder that hicolor does not have (20 px)
// would be ignored by every icon lookup.
void TestPackaging::iconSizesAreTheHicolorSet()
{
    QStringList expected;
    for (int size : iconSizes)
        expected << QStringLiteral("%1x%1").arg(size);
    QStringList present =
        QDir(packagingFile(QStringLiteral("icons/hicolor"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    expected.sort();
    present.sort();
    QCOMPARE(present, expected);
}

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TestPackaging test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_packaging.moc"
