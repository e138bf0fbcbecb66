/*
 * Decodes each map picture once at construction, then compares screen grabs of the map area with
 * them. The comparison decides which picture is shown and whether a single disc sits on a place.
 * classify counts differing pixels per picture. A picture with no difference must be the overview;
 * a picture with a few differences passes only if discOn finds them forming the disc on one of
 * that region's places. settledState polls the session until a grab classifies cleanly or patience
 * runs out. placeShown is a cheaper one-row look used between full comparisons.
 */
#include "screen_check.h"

#include "x_session.h"

#include "controls/jpeg_decoder.h"
#include "form_definition.h"
#include "layout.h"
#include "locator_qt.h"
#include "picture_record_format.h"

#include <climits>
#include <cstdlib>
#include <thread>
#include <vector>

namespace soak {

using locator::MapView;

namespace {

// The disc fits a square of this side. classify stops counting a picture once more than discBox²
// pixels differ.
constexpr int discBox = locator::markerSize;

// The disc's edge pixels are the drawing system's: the checks leave this
// many either side of its rim to it.
constexpr int discEdge = 4;

// The disc's centre for a place, in window client coordinates.
QPoint discCentre(const locator::PlaceEntry &p)
{
    return locator::toQPoint(locator::markerCentreOf(p));
}

// Compares RGB only; the top byte, alpha in QRgb, is masked off.
bool differ(QRgb a, QRgb b)
{
    return ((a ^ b) & 0xFFFFFF) != 0;
}

// True when every RGB bit of shown is the complement of picture. For example, 0x102030 shown over
// 0xEFDFCF.
bool inverted(QRgb shown, QRgb picture)
{
    return ((shown ^ ~picture) & 0xFFFFFF) == 0;
}

} // namespace

QString viewName(MapView view)
{
    return locator::toQString(locator::mapViewName(view));
}

// Each record carries jpegHeaderSize bytes before its JPEG stream. The image is filled black
// first, so pixels the decoder leaves untouched are defined. The image is stored in the view's
// slot.
ScreenCheck::ScreenCheck(XSession &session) : session_(session), mapArea_(locator::toQRect(locator::mapArea))
{
    for (MapView v : locator::allMapViews) {
        const QByteArray stream =
            tracuu::storedPictureRecord(v).mid(qsizetype(tracuu::picture_record::jpegHeaderSize));
        const tracuu::JpegHeader h = tracuu::readJpegHeader(stream);
        QImage image(h.width, h.height, QImage::Format_RGB32);
        image.fill(0);
        tracuu::decodeJpeg(stream, image);
        pictures_[locator::mapViewSlot(v)] = image;
    }
}

const QImage &ScreenCheck::picture(MapView view) const
{
    return pictures_[locator::mapViewSlot(view)];
}

Shown ScreenCheck::classify(const QImage &grab) const
{
    Shown result;
    // A grab of the wrong size, such as the empty image from a failed read, cannot be compared.
    if (grab.size() != mapArea_.size()) {
        result.problem = QStringLiteral("the map area could not be read from the screen");
        return result;
    }
    std::vector<QString> matches;
    QString closest;
    int closestCount = INT_MAX;
    for (MapView v : locator::allMapViews) {
        const QImage &pic = picture(v);
        int count = 0;
        QRect box;
        // Rows stop once the count passes discBox², so counts above that bound are truncated.
        // closest reports the truncated value.
        for (int y = 0; y < pic.height() && count <= discBox * discBox; ++y) {
            const QRgb *a = reinterpret_cast<const QRgb *>(grab.constScanLine(y));
            const QRgb *b = reinterpret_cast<const QRgb *>(pic.constScanLine(y));
            for (int x = 0; x < pic.width(); ++x)
                if (differ(a[x], b[x])) {
                    ++count;
                    box |= QRect(x, y, 1, 1);
                }
        }
        const QString name = viewName(v);
        // Keeps the picture with the fewest differences, only to name it in the failure message.
        if (count < closestCount) {
            closestCount = count;
            closest = name;
        }
        if (count > discBox * discBox)
            continue;
        // Only the overview may match exactly. A region map with no difference at all means its
        // disc is missing, and the check fails at once.
        if (count == 0) {
            if (v != MapView::trangchu) {
                result.problem = QStringLiteral("%1 shown without its disc").arg(name);
                return result;
            }
            matches.push_back(name);
            result.view = v;
            result.place = -1;
            continue;
        }
        int found = -1;
        // Only places on this region are tried; the first place whose disc explains the
        // differences wins.
        for (const locator::PlaceEntry &p : locator::placeCatalogue())
            if (p.region == v && discOn(p, grab, pic, box)) {
                found = p.index;
                break;
            }
        if (found < 0)
            continue;
        matches.push_back(name);
        result.view = v;
        result.place = found;
    }
    // Exactly one picture must match; two matches are as much a failure as none.
    if (matches.size() == 1) {
        result.ok = true;
    } else if (matches.empty()) {
        result.problem =
            QStringLiteral("the map area is none of the six pictures with at most one disc on a place "
                           "(closest: %1, %2 pixels differ)")
                .arg(closest)
                .arg(closestCount);
    } else {
        result.problem = QStringLiteral("the map area matches %1 pictures").arg(matches.size());
    }
    return result;
}

// The differences must make one disc on the place: none more than a pixel
// outside the disc (whose diameter is the box's side), and the picture
// inverted all over its middle.
bool ScreenCheck::discOn(const locator::PlaceEntry &place, const QImage &grab, const QImage &pic,
                         QRect differing) const
{
    // The place's square in map-area coordinates. Every differing pixel must fall inside it.
    const QRect placeBox(place.left - mapArea_.left(), place.top - mapArea_.top(), discBox, discBox);
    if (!placeBox.contains(differing))
        return false;
    const QPoint centre = discCentre(place) - mapArea_.topLeft();
    const int cx = centre.x(), cy = centre.y();
    const auto distance2 = [cx, cy](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy); };
    // Only the box of differences is scanned, because there are none outside it. A difference
    // further than discBox/2 + 1 from the centre fails, written as 4d² > (discBox+2)² to stay in
    // integers.
    for (int y = differing.top(); y <= differing.bottom(); ++y)
        for (int x = differing.left(); x <= differing.right(); ++x)
            if (4 * distance2(x, y) > (discBox + 2) * (discBox + 2) &&
                differ(grab.pixel(x, y), pic.pixel(x, y)))
                return false;
    // Inside this radius every pixel must be the picture inverted. The ring between it and the rim
    // is not checked at all.
    const int middle = locator::markerCentre - discEdge;
    for (int y = cy - middle; y <= cy + middle; ++y)
        for (int x = cx - middle; x <= cx + middle; ++x)
            if (distance2(x, y) <= middle * middle && !inverted(grab.pixel(x, y), pic.pixel(x, y)))
                return false;
    return true;
}

Shown ScreenCheck::settledState(std::chrono::milliseconds patience, QString *failure) const
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    const QSize clientArea(locator::clientWidth, locator::clientHeight);
    Shown s;
    for (;;) {
        session_.sync();
        // sync first, so the server has handled every queued request before the program is looked
        // at. A gone process returns an empty, failed Shown.
        if (!session_.alive()) {
            *failure = QStringLiteral("the program is not running");
            return {};
        }
        const QSize size = session_.clientSize();
        if (size != clientArea) {
            *failure = QStringLiteral("the client area is %1 x %2").arg(size.width()).arg(size.height());
        } else {
            // The deadline is tested only after a look, so every call makes at least one look even
            // with zero patience.
            s = classify(session_.grab(mapArea_));
            if (s.ok) {
                failure->clear();
                return s;
            }
            *failure = s.problem;
        }
        if (std::chrono::steady_clock::now() > deadline)
            return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The full comparison, classify(), follows every batch of quick looks.
bool ScreenCheck::placeShown(int row) const
{
    const locator::PlaceEntry &p = *locator::placeAt(row);
    const QImage &pic = picture(p.region);
    // Grabs only the disc's middle row, widened to reach either side and clipped to the map area.
    // If markerCentre were 10 and discEdge 4, reach would be 18 and the strip 37 pixels wide.
    const int cx = discCentre(p).x(), cy = discCentre(p).y();
    const int reach = locator::markerCentre + 2 * discEdge;
    const QRect strip = QRect(cx - reach, cy, 2 * reach + 1, 1) & mapArea_;
    const QImage shown = session_.grab(strip);
    // A failed read counts as not shown; the caller looks again.
    if (shown.isNull())
        return false;
    for (int x = strip.left(); x <= strip.right(); ++x) {
        const QRgb want = pic.pixel(x - mapArea_.left(), cy - mapArea_.top());
        const QRgb got = shown.pixel(x - strip.left(), 0);
        // The centre pixel must be inverted. Pixels at least markerCentre + discEdge away must
        // equal the picture, and those in between may be anything.
        if (x == cx && !inverted(got, want))
            return false;
        if (std::abs(x - cx) >= locator::markerCentre + discEdge && differ(got, want))
            return false;
    }
    return true;
}

QString ScreenCheck::describe(const Shown &s)
{
    // A Shown without a place names only its map; otherwise the place's label and its top-left are
    // added.
    const QString view = viewName(s.view);
    if (s.place < 0)
        return view + QStringLiteral(", no disc");
    const locator::PlaceEntry &p = *locator::placeAt(s.place);
    return QStringLiteral("%1, disc on %2 at (%3, %4)")
        .arg(view, locator::toQString(p.label))
        .arg(p.left)
        .arg(p.top);
}

} // namespace soak
