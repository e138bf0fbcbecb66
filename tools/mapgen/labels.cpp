/*
 * Sizes, draws and places the maps' multi-line labels. textBlockSize and drawTextBlock share
 * lineMetrics and lineGap, so a box measured by the one fits the text drawn by the other.
 * placeLabels builds candidate boxes around each request's anchor for every layout. It then
 * settles the labels one per round, the most constrained first. Each box is scored for leaving the
 * picture, covering symbols or keep-clear areas, its position preference and its overlap with
 * labels already placed. The boxes come back in request order, each flagged clean when its box
 * carries no hard cost.
 */
#include "labels.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace mapgen {

namespace {

// Area shared by two rectangles, 0 when they only touch or lie apart; a 4 by 3 overlap gives 12.
double overlapArea(const QRectF &a, const QRectF &b)
{
    const QRectF i = a.intersected(b);
    return i.isEmpty() ? 0.0 : i.width() * i.height();
}

// Lines are stacked at 92% of ascent plus descent, so a 15 px line advances 13.8 px; measuring and
// drawing both use this factor.
constexpr double lineGap = 0.92;

// A font's ascent and line height (ascent plus descent) at its pixel size,
// computed from its own horizontal header table. The font engine's figures
// are rounded to 1/64 px, and FreeType and Qt versions round them
// differently (11 px Noto Sans Bold: ascent 11.765625 or 11.75), which
// would move the labels' antialiasing and change the pictures' bytes.
struct LineMetrics {
    double ascent;
    double height;
};

LineMetrics lineMetrics(const QFont &font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray hhea = raw.fontTable("hhea");
    // In the OpenType hhea layout, bytes 4 to 7 hold the ascender and descender as big-endian
    // signed 16-bit font units. At 1000 units per em and 12 px the scale is 0.012, so ascender
    // 1000 and descender -250 give ascent 12 and height 15. A missing or short table falls back to
    // the engine's rounded metrics.
    if (hhea.size() >= 8 && raw.unitsPerEm() > 0) {
        const auto *table = reinterpret_cast<const uchar *>(hhea.constData());
        const double scale = raw.pixelSize() / raw.unitsPerEm();
        const int ascender = qFromBigEndian<qint16>(table + 4);
        const int descender = qFromBigEndian<qint16>(table + 6); // negative, below the baseline
        return {ascender * scale, (ascender - descender) * scale};
    }
    const QFontMetricsF fm(font);
    return {fm.ascent(), fm.height()};
}

} // namespace

// Width is the widest line plus 2 px, height the stacked line pitch plus 1 px: two lines of height
// 15 give 2 × 13.8 + 1 = 28.6.
QSizeF textBlockSize(const QStringList &lines, const QFont &font)
{
    const QFontMetricsF fm(font);
    double w = 0;
    for (const QString &l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    const double lineH = lineMetrics(font).height * lineGap;
    return {w + 2, lineH * lines.size() + 1};
}

void drawTextBlock(QPainter &p, const QStringList &lines, const TextStyle &style, QRectF box)
{
    const QFontMetricsF fm(style.font);
    const LineMetrics line = lineMetrics(style.font);
    const double lineH = line.height * lineGap;
    QPainterPath path;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double w = fm.horizontalAdvance(lines[i]);
        // Each line is centred in the box on its own advance, so lines of different widths share
        // one centre.
        const double x = box.left() + (box.width() - w) / 2;
        const double baseline = box.top() + i * lineH + line.ascent - (line.height - lineH) / 2 + 0.5;
        path.addText(QPointF(x, baseline), style.font, lines[i]);
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is stroked first and the fill painted over it, so only the stroke's outer half
    // shows around the glyphs.
    if (style.outlineWidth > 0) {
        p.setPen(QPen(style.outline, style.outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(style.fill);
    p.drawPath(path);
    p.restore();
}

QList<PlacedLabel> placeLabels(const QList<LabelRequest> &requests, const QList<QRectF> &symbols,
                               const QList<QRectF> &keepClear, QSizeF picture)
{
    // One possible box for one layout of a label; preference is its position cost plus its layout
    // cost.
    struct Candidate {
        QStringList lines;
        QRectF box;
        double preference;
    };
    QList<QList<Candidate>> candidates(requests.size());
    for (qsizetype r = 0; r < requests.size(); ++r) {
        const LabelRequest &req = requests[r];
        const QRectF a = req.anchorBox;
        const QPointF c = a.center();
        for (qsizetype l = 0; l < req.layouts.size(); ++l) {
            const QSizeF s = textBlockSize(req.layouts[l], req.style.font);
            const double w = s.width(), h = s.height(), g = 1.5;
            // Each later layout costs 0.6 more, so the second layout's right spot (0.6) loses to
            // the first layout's left, below and above spots (0.3 to 0.5).
            const double layoutCost = l * 0.6;
            const QList<QPair<QPointF, double>> spots = {
                {{a.right() + g, c.y() - h / 2}, 0.0},        // right
                {{a.left() - g - w, c.y() - h / 2}, 0.3},     // left
                {{c.x() - w / 2, a.bottom() + g - 1}, 0.4},   // below
                {{c.x() - w / 2, a.top() - g - h + 1}, 0.5},  // above
                {{a.right() - 2, a.bottom() - 2}, 1.0},       // below right
                {{a.left() + 2 - w, a.bottom() - 2}, 1.1},    // below left
                {{a.right() - 2, a.top() + 2 - h}, 1.2},      // above right
                {{a.left() + 2 - w, a.top() + 2 - h}, 1.3},   // above left
                {{c.x() - w / 2, a.bottom() + g + 6}, 1.8},   // further below
                {{c.x() - w / 2, a.top() - g - h - 6}, 1.9},  // further above
                {{a.right() + g + 8, c.y() - h / 2}, 2.0},    // further right
                {{a.left() - g - w - 8, c.y() - h / 2}, 2.1}, // further left
            };
            for (const auto &[pos, cost] : spots)
                candidates[r].append({req.layouts[l], QRectF(pos, QSizeF(w, h)), cost + layoutCost});
            // An edge-hugging label also gets a box centred on the anchor itself, at a flat 0.2
            // with no layout cost added.
            if (req.edgeHug)
                candidates[r].append({req.layouts[l], QRectF(c - QPointF(w / 2, h / 2), QSizeF(w, h)), 0.2});
        }
    }

    // Boxes must stay at least 3 px inside every edge of the picture.
    const QRectF inside(3, 3, picture.width() - 6, picture.height() - 6);
    // Costs that make a placement unclean: 1e6 for leaving the inner area, and 1000 per px² over
    // any keep-clear box or any other symbol grown by 1 px. A symbol equal to this request's
    // anchor box is skipped, so a label pays nothing for its own symbol.
    auto hardCost = [&](qsizetype r, const QRectF &box) {
        double cost = 0;
        if (!inside.contains(box))
            cost += 1e6;
        for (const QRectF &s : symbols)
            if (s != requests[r].anchorBox)
                cost += overlapArea(box, s.adjusted(-1, -1, 1, 1)) * 1000;
        for (const QRectF &k : keepClear)
            cost += overlapArea(box, k) * 1000;
        return cost;
    };

    QList<PlacedLabel> placed(requests.size());
    QList<bool> done(requests.size(), false);
    QList<QRectF> taken;
    for (qsizetype round = 0; round < requests.size(); ++round) {
        // The label with the fewest clean spots left chooses next.
        qsizetype pick = -1;
        // Clean spots are candidates with no hard cost that intersect no taken box; the strict
        // comparison leaves ties with the lowest index. Each round settles one label, so after
        // requests.size() rounds every label has a box.
        int fewest = INT32_MAX;
        for (qsizetype r = 0; r < requests.size(); ++r) {
            if (done[r])
                continue;
            int clean = 0;
            for (const Candidate &cand : candidates[r]) {
                if (hardCost(r, cand.box) > 0)
                    continue;
                bool free = true;
                for (const QRectF &t : taken)
                    free = free && !t.intersects(cand.box);
                clean += free;
            }
            if (clean < fewest) {
                fewest = clean;
                pick = r;
            }
        }
        double best = 1e18;
        Candidate chosen = candidates[pick].front();
        for (const Candidate &cand : candidates[pick]) {
            // Preference weighs 40 and overlap with placed labels (grown by 1 px) 6 per px², so a
            // 10 px² overlap (60) costs more than moving from right to left (12).
            double cost = hardCost(pick, cand.box) + cand.preference * 40;
            for (const QRectF &t : taken)
                cost += overlapArea(cand.box, t.adjusted(-1, -1, 1, 1)) * 6;
            if (cost < best) {
                best = cost;
                chosen = cand;
            }
        }
        done[pick] = true;
        taken.append(chosen.box);
        // Clean reflects only the hard cost; overlapping another label does not make a placement
        // unclean.
        placed[pick] = {chosen.lines, chosen.box, hardCost(pick, chosen.box) == 0};
    }
    return placed;
}

} // namespace mapgen
