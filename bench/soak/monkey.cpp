/*
 * Drives the program with a seeded stream of random keyboard and mouse input through an XSession,
 * and at intervals asks ScreenCheck whether the screen is still in an accepted state. runMonkey
 * builds a Monkey from the seed and the link control's rectangle, then calls step once per event.
 * It checks after every checkEvery events, after the last event, and as soon as the process is
 * gone. Monkey logs each event since the last good check; runMonkey prints that log on a failure
 * and clears it after each pass. Per-kind counts feed the final report. vietnameseTypingWorks is a
 * separate probe: it types one letter on a rebound key code and waits for the type-ahead's row to
 * show.
 */
#include "monkey.h"

#include "screen_check.h"
#include "x_session.h"

#include "controls/type_ahead.h"
#include "form_definition.h"
#include "layout.h"
#include "locator_qt.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace soak {

namespace {

using Clock = std::chrono::steady_clock;

// Checks fall on event numbers divisible by this. For 1000 events they come at 250, 500, 750 and
// 1000; the last event always gets a check, even when it is not a multiple.
constexpr int checkEvery = 250; // events

// Random coordinates are drawn inside this size, and each check expects the window to keep it.
const QSize clientArea(locator::clientWidth, locator::clientHeight);

// The Vietnamese letters the monkey types, lower and upper case.
const std::u32string vietnameseLetters = U"ăâđêôơưáàảãạấầẩẫậắằẳẵặéèẻẽẹếềểễệíìỉĩịóòỏõọốồổỗộớờởỡợúùủũụứừửữựýỳỷỹỵ"
                                         U"ĐĂÂÊÔƠƯÁÀẠẤỒỐỨỰ";

// fromUcs4 takes a pointer and a count, so one code point becomes a one- or two-unit QString that
// can be logged or appended.
QString utf8(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// Blocks the calling thread. It paces events and gives the program time to react.
void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The random events, from the seed: the same seed, the same events.
class Monkey {
public:
    // The generator is seeded once here and every later choice is drawn from it in call order. The
    // same seed and event count therefore replay the same events. link is the rectangle that
    // hovers and link clicks aim at.
    Monkey(XSession &session, std::uint64_t seed, QRect link) : session_(session), rng_(seed), linkArea_(link)
    {
    }

    // One random event; its description goes to the log.
    void step(int n)
    {
        // r in 0..99 picks the kind by cumulative thresholds: out of 100, 42 keys, 12 moves, 12
        // clicks, 6 double clicks, 8 drags, 10 wheel, 4 link hovers, 3 link clicks and 3 pauses.
        const int r = pick(100);
        if (r < 42) {
            key(n);
        } else if (r < 54) {
            const QPoint p = anywhere();
            session_.moveTo(p);
            log(n, QStringLiteral("move"), QStringLiteral("move to %1").arg(at(p)));
        } else if (r < 66) {
            const QPoint p = anywhere();
            // Right button (3) with chance 1/6, otherwise middle (2) with 5/6 × 1/8, otherwise
            // left. The second pick is drawn only when the first fails, which also decides how far
            // the generator advances.
            const unsigned int b = pick(6) == 0 ? 3 : pick(8) == 0 ? 2 : 1;
            click(p, b, 1);
            log(n, QStringLiteral("click"), QStringLiteral("click button %1 at %2").arg(b).arg(at(p)));
        } else if (r < 72) {
            const QPoint p = anywhere();
            click(p, 1, 2);
            log(n, QStringLiteral("double click"), QStringLiteral("double click at %1").arg(at(p)));
        } else if (r < 80) {
            const QPoint a = anywhere(), b = anywhere();
            const int steps = 2 + pick(6);
            session_.moveTo(a);
            session_.button(1, true);
            // Moves in steps equal parts while button 1 is held. With a=(0,0), b=(100,40) and 4
            // steps, the pointer visits (25,10), (50,20), (75,30) and (100,40), ending exactly on
            // b.
            for (int i = 1; i <= steps; ++i)
                session_.moveTo(a + (b - a) * i / steps);
            session_.button(1, false);
            log(n, QStringLiteral("drag"), QStringLiteral("drag from %1 to %2").arg(at(a), at(b)));
        } else if (r < 90) {
            const QPoint p = anywhere();
            // X reports wheel turns as buttons 4 to 7. Each press and release is one notch, so
            // click sends notches pairs.
            const unsigned int b = 4 + unsigned(pick(4)); // up, down, left, right
            const int notches = 1 + pick(5);
            click(p, b, notches);
            log(n, QStringLiteral("wheel"),
                QStringLiteral("wheel %1 x%2 at %3")
                    .arg(b == 4   ? "up"
                         : b == 5 ? "down"
                         : b == 6 ? "left"
                                  : "right")
                    .arg(notches)
                    .arg(at(p)));
        } else if (r < 94) {
            const QPoint p = onLink();
            session_.moveTo(p);
            log(n, QStringLiteral("link hover"), QStringLiteral("hover the link at %1").arg(at(p)));
        } else if (r < 97) {
            const QPoint p = onLink();
            click(p, 1, 1);
            ++linkClicks_;
            log(n, QStringLiteral("link click"), QStringLiteral("click the link at %1").arg(at(p)));
        } else {
            // Sleeps 100 to 799 ms. The flush comes first so the queued events reach the server
            // before the idle time.
            const int ms = 100 + pick(700);
            session_.flush();
            sleepMs(ms);
            log(n, QStringLiteral("pause"), QStringLiteral("pause %1 ms").arg(ms));
        }
        // Every event is sent before the short random gap that separates it from the next.
        session_.flush();
        sleepMs(1 + pick(6));
    }

    // The events since the last good check, in words.
    const std::deque<QString> &recent() const { return recent_; }
    // runMonkey calls this after each passing check, so recent() never grows past the events
    // between two checks.
    void forgetRecent() { recent_.clear(); }
    // How many events of each kind were sent.
    const std::map<QString, int> &kinds() const { return kinds_; }
    int linkClicks() const { return linkClicks_; }

private:
    // Uniform enough for small n. n must be positive, since zero would divide by zero.
    int pick(int n) { return int(rng_() % std::uint64_t(n)); }
    // x in 0..width-1 and y in 0..height-1, in client coordinates.
    QPoint anywhere() { return {pick(clientArea.width()), pick(clientArea.height())}; }
    QPoint onLink()
    {
        // The link rectangle needs positive width and height for pick.
        return {linkArea_.left() + pick(linkArea_.width()), linkArea_.top() + pick(linkArea_.height())};
    }
    static QString at(QPoint p) { return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()); }

    // kinds_ counts by the short kind string; recent_ keeps the full description prefixed with the
    // event number.
    void log(int n, const QString &kind, const QString &what)
    {
        ++kinds_[kind];
        recent_.push_back(QStringLiteral("#%1 %2").arg(n).arg(what));
    }

    // Moves first so the presses land at p. For wheel buttons each press-release pair is one
    // notch.
    void click(QPoint p, unsigned int b, int times)
    {
        session_.moveTo(p);
        for (int i = 0; i < times; ++i) {
            session_.button(b, true);
            session_.button(b, false);
        }
    }

    void key(int n)
    {
        // Out of 100: 30 plain Latin letters, 25 Vietnamese letters, 45 from the table of editing
        // and navigation keys.
        const int r = pick(100);
        if (r < 30) {
            const char c = char('a' + pick(26));
            const bool shift = pick(5) == 0;
            // Shift on one draw in five; the log shows the letter upper-cased to match what was
            // sent.
            session_.tap(KeySymbol(c), shift);
            log(n, QStringLiteral("key"), QStringLiteral("key %1").arg(QChar(shift ? c - 'a' + 'A' : c)));
        } else if (r < 55) {
            // The index is drawn over the string's code points, so each listed letter, lower or
            // upper case, is equally likely.
            const char32_t letter = vietnameseLetters[std::size_t(pick(int(vietnameseLetters.size())))];
            session_.typeLetter(letter);
            log(n, QStringLiteral("Vietnamese letter"), QStringLiteral("key %1").arg(utf8(letter)));
        } else {
            // BackSpace appears twice, so it is drawn 2 times in 16 and every other entry once in
            // 16.
            static const std::vector<std::pair<KeySymbol, const char *>> keys = {
                {XK_BackSpace, "BackSpace"},
                {XK_BackSpace, "BackSpace"},
                {XK_Up, "Up"},
                {XK_Down, "Down"},
                {XK_Left, "Left"},
                {XK_Right, "Right"},
                {XK_Prior, "Page_Up"},
                {XK_Next, "Page_Down"},
                {XK_Home, "Home"},
                {XK_End, "End"},
                {XK_Tab, "Tab"},
                {XK_space, "space"},
                {XK_Return, "Return"},
                {XK_Escape, "Escape"},
                {XK_Delete, "Delete"},
                {XK_1, "1"},
            };
            const auto &[sym, name] = keys[std::size_t(pick(int(keys.size())))];
            // A third of the Tab draws are sent with Shift, moving focus the other way.
            if (sym == XK_Tab && pick(3) == 0) {
                session_.tap(sym, true);
                log(n, QStringLiteral("key"), QStringLiteral("key Shift+Tab"));
            } else {
                session_.tap(sym);
                log(n, QStringLiteral("key"), QStringLiteral("key %1").arg(QLatin1String(name)));
            }
        }
    }

    XSession &session_;
    std::mt19937_64 rng_;
    const QRect linkArea_; // in window client coordinates
    std::deque<QString> recent_;
    std::map<QString, int> kinds_;
    // Reported beside the opener's start count, so the two can be compared.
    int linkClicks_ = 0;
};

// What the checks found, each counted over all checks.
struct Counts {
    // checks is the number of checks made. alive, size, picture and focus count the checks where
    // each held. overview and disc split the picture count by whether a disc was shown.
    int checks = 0, alive = 0, size = 0, picture = 0, overview = 0, disc = 0, focus = 0;
};

// Reads the stand-in opener's log: how many times it was started, and how
// many of those for an address other than the publisher's.
std::pair<int, int> openedAddresses(const QString &openedLog)
{
    // A file that cannot be opened leaves lines empty, giving (0, 0).
    QFile f(openedLog);
    QList<QByteArray> lines;
    if (f.open(QIODevice::ReadOnly))
        lines = f.readAll().split('\n');
    // Each non-empty line is one start; any line not byte-equal to this address counts as wrong.
    // The empty element after a trailing newline is skipped.
    const QByteArray url(tracuu::publisherUrl.data(), qsizetype(tracuu::publisherUrl.size()));
    int opened = 0, wrong = 0;
    for (const QByteArray &l : lines) {
        if (l.isEmpty())
            continue;
        ++opened;
        if (l != url)
            ++wrong;
    }
    return {opened, wrong};
}

} // namespace

bool vietnameseTypingWorks(XSession &session, const ScreenCheck &screen)
{
    constexpr char32_t letter = U'ồ';
    const QString typed = QStringLiteral("h") + utf8(letter);
    // The expected row comes from the program's own type-ahead over the same labels, so it is the
    // row the list should select for this prefix.
    const int row = tracuu::TypeAhead::firstMatch(locator::catalogueLabels(), typed);
    if (row < 0) {
        std::printf("FAIL: no place begins with \"%s\"\n", qPrintable(typed));
        return false;
    }
    // Binding before typing puts the mapping change on the wire ahead of the key press, and sync
    // waits for the server to apply it.
    session.bindLetter(letter);
    session.sync();
    sleepMs(700); // a fresh type-ahead prefix, and the new key map taken up
    // h then the bound letter form the two-letter prefix, so the earlier letters must have timed
    // out.
    session.tap(XK_h);
    session.typeLetter(letter);
    session.flush();
    QString failure;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    for (;;) {
        // Zero patience makes each call one look. This loop supplies its own five-second deadline
        // with 20 ms gaps.
        const Shown s = screen.settledState(std::chrono::milliseconds(0), &failure);
        if (s.ok && s.place == row) {
            std::printf("typed \"%s\" through XTest: %s\n", qPrintable(typed),
                        qPrintable(ScreenCheck::describe(s)));
            return true;
        }
        if (Clock::now() > deadline) {
            std::printf("FAIL: typed \"%s\", expected the disc on row %d, the screen shows %s\n",
                        qPrintable(typed), row, qPrintable(s.ok ? ScreenCheck::describe(s) : failure));
            return false;
        }
        sleepMs(20);
    }
}

bool runMonkey(XSession &session, const ScreenCheck &screen, int events, std::uint64_t seed,
               const QString &openedLog)
{
    std::printf("== monkey: %d random events, seed %llu\n", events, static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    // The link's bounds come from the window's definition. Without that control the run fails
    // before any event is sent.
    const tracuu::ControlDef *link = tracuu::TFORM1().control(QStringLiteral("VrWebLabel1"));
    if (!link) {
        std::printf("FAIL: the window's definition has no link VrWebLabel1\n");
        return false;
    }
    Monkey m(session, seed, link->bounds);
    Counts counts;
    std::map<QString, int> viewsSeen;
    QElapsedTimer elapsed;
    elapsed.start();
    for (int n = 1; n <= events; ++n) {
        m.step(n);
        // A program that has gone is reported at once, not at the next check.
        if (n % checkEvery != 0 && n != events && session.alive())
            continue;
        // Reached only on a check event, or when the process has gone. Flushing makes the check
        // see the effect of every event sent.
        session.flush();
        ++counts.checks;
        QString failure;
        // Up to 3 s for a repaint to settle before the state counts as failed.
        const Shown s = screen.settledState(std::chrono::seconds(3), &failure);
        const bool ok = failure.isEmpty();
        if (session.alive())
            ++counts.alive;
        // Size is counted only while the process is alive, since a gone window reports an empty
        // size.
        if (session.alive() && session.clientSize() == clientArea)
            ++counts.size;
        if (ok) {
            ++counts.picture;
            // place below zero means the overview with no disc; any other value is a region map
            // with a disc.
            ++(s.place < 0 ? counts.overview : counts.disc);
            ++viewsSeen[viewName(s.view)];
            if (session.focused())
                ++counts.focus;
        }
        // The first failed check ends the run, printing the seed and the logged events so the run
        // can be replayed.
        if (!ok) {
            std::printf("FAIL after event %d: %s\n", n, qPrintable(failure));
            std::printf("seed %llu; the events since the last good check:\n",
                        static_cast<unsigned long long>(seed));
            for (const QString &e : m.recent())
                std::printf("  %s\n", qPrintable(e));
            std::printf("rerun: SOAK_SEED=%llu ./dev.sh soak\n", static_cast<unsigned long long>(seed));
            return false;
        }
        m.forgetRecent();
    }
    std::printf("  %d events in %.0f s:", events, elapsed.elapsed() / 1000.0);
    for (const auto &[kind, n] : m.kinds())
        std::printf(" %s %d,", qPrintable(kind), n);
    std::printf("\n");
    std::printf("invariant counts over %d checks (one every %d events):\n", counts.checks, checkEvery);
    std::printf("  process alive                         %d of %d\n", counts.alive, counts.checks);
    std::printf(
        "  %-38s%d of %d\n",
        qPrintable(QStringLiteral("client area %1 x %2").arg(clientArea.width()).arg(clientArea.height())),
        counts.size, counts.checks);
    std::printf("  map area one picture, disc on a place %d of %d  (overview without disc %d, region map with "
                "disc %d)\n",
                counts.picture, counts.checks, counts.overview, counts.disc);
    std::printf("  maps seen at checks:");
    for (const auto &[view, n] : viewsSeen)
        std::printf(" %s %d", qPrintable(view), n);
    std::printf("\n  keyboard focus in the window          %d of %d\n", counts.focus, counts.checks);
    // The verdict needs alive, size and picture on every check. Focus, the view tally and the
    // overview/disc split are only reported.
    bool ok = counts.alive == counts.checks && counts.size == counts.checks && counts.picture == counts.checks;
    if (!openedLog.isEmpty()) {
        sleepMs(500); // the opener's last starts finish writing
        const auto [opened, wrong] = openedAddresses(openedLog);
        std::printf(
            "  link: %d clicks on its rectangle, the opener started %d times, %d with another address\n",
            m.linkClicks(), opened, wrong);
        // Only a start with a different address fails. Clicks that started nothing do not.
        if (wrong) {
            std::printf("FAIL: the opener was asked for another address\n");
            ok = false;
        }
    }
    return ok;
}

} // namespace soak
