/*
 * Runs long sequences of selection changes: runSoak presses keys that move the list selection
 * while tracking the row it expects. After each key it waits until placeShown sees that row's
 * disc. After every batch, expectRow makes the full settledState comparison. Resident memory is
 * sampled at each multiple of sample selections. Growth from the first sample to the highest later
 * one is limited to 1024 kB.
 */
#include "soak.h"

#include "screen_check.h"
#include "x_session.h"

#include "catalogue.h"
#include "locator_qt.h"

#include <QElapsedTimer>

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace soak {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

bool runSoak(XSession &session, const ScreenCheck &screen, int selections)
{
    std::printf("== soak: %d selections through XTest\n", selections);
    // A fixed seed, so every run presses the same keys.
    std::mt19937 rng(13);
    constexpr int lastRow = locator::placeCount - 1;
    int row = 0;
    // Home puts the selection on row 0, matching row before any key is counted.
    session.tap(XK_Home);
    session.flush();
    // Polls with zero patience for up to 10 s until the full comparison shows the disc on row.
    // done is only used in the message.
    auto expectRow = [&](int done) {
        QString failure;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        for (;;) {
            const Shown s = screen.settledState(std::chrono::milliseconds(0), &failure);
            if (s.ok && s.place == row)
                return true;
            if (Clock::now() > deadline) {
                const locator::PlaceEntry &p = *locator::placeAt(row);
                std::printf("FAIL: after %d selections row %d (%s) is selected, but the screen shows %s\n",
                            done, row, qPrintable(locator::toQString(p.label)),
                            qPrintable(s.ok ? ScreenCheck::describe(s) : failure));
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    if (!expectRow(0))
        return false;
    std::vector<std::pair<int, long>> series;
    QElapsedTimer elapsed;
    elapsed.start();
    constexpr int batch = 100, sample = 10000;
    long quickLooks = 0;
    for (int done = 0; done < selections;) {
        for (int i = 0; i < batch && done < selections; ++i, ++done) {
            // A key that moves the selection; at the ends, the only ones that do.
            const int pick = int(rng() % 20);
            // pick in 0..19. Row 0 always goes Down and the last row always goes Up. Elsewhere, 9
            // in 20 Down, 9 Up, 1 Home, 1 End, so every key changes the selection.
            if (row == 0 || (row < lastRow && pick < 9)) {
                session.tap(XK_Down);
                ++row;
            } else if (row == lastRow || pick < 18) {
                session.tap(XK_Up);
                --row;
            } else if (pick == 18) {
                session.tap(XK_Home);
                row = 0;
            } else {
                session.tap(XK_End);
                row = lastRow;
            }
            // Each selection is shown before the next key.
            session.flush();
            const auto deadline = Clock::now() + std::chrono::seconds(10);
            // Each failed quick look is counted. A process that has gone ends the wait at once
            // instead of after 10 s.
            while (!screen.placeShown(row)) {
                if (Clock::now() > deadline || !session.alive()) {
                    std::printf("FAIL: selection %d, row %d, did not show on the screen\n", done + 1, row);
                    return false;
                }
                ++quickLooks;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        if (!expectRow(done))
            return false;
        // done is a multiple of batch here, so samples fall on 10000, 20000 and so on. A run
        // shorter than sample takes none.
        if (done % sample == 0) {
            series.emplace_back(done, session.residentKb());
            std::printf("  %6d selections  resident %7.1f MB  (%.0f s)\n", done, series.back().second / 1024.0,
                        elapsed.elapsed() / 1000.0);
            std::fflush(stdout);
        }
    }
    std::printf("  %d selections in %.0f s, each shown before the next (%ld repeated looks), every %d compared "
                "whole with the picture and its disc\n",
                selections, elapsed.elapsed() / 1000.0, quickLooks, batch);
    std::printf("memory series (MB):");
    for (const auto &[n, kb] : series)
        std::printf(" %.1f", kb / 1024.0);
    std::printf("\n");
    if (series.size() >= 2) {
        long peak = 0;
        // The peak skips the first sample. With a first sample of 50000 kB and a later peak of
        // 51200, growth is 1200 kB and the run fails.
        for (std::size_t i = 1; i < series.size(); ++i)
            peak = std::max(peak, series[i].second);
        const long growth = peak - series.front().second;
        std::printf("growth after the first %d: %+ld kB (allowed: 1024 kB)\n", sample, growth);
        if (growth > 1024) {
            std::printf("FAIL: resident memory grew by more than 1 MB\n");
            return false;
        }
    }
    return true;
}

} // namespace soak
