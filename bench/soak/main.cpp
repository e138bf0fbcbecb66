// The soak and the monkey: drives the running program through XTest and
// checks what it shows against the pictures the program itself decodes.
//
//   soak_driver PID WINDOW SELECTIONS EVENTS SEED [OPENED_LOG]
//
// The soak (soak.h) first, then a typed Vietnamese word, then the monkey
// (monkey.h); each stops the run at its first failure. OPENED_LOG is where
// the stand-in opener logs the addresses the link asks for.
#include "monkey.h"
#include "screen_check.h"
#include "soak.h"
#include "x_session.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char **argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: soak_driver PID WINDOW SELECTIONS EVENTS SEED [OPENED_LOG]\n");
        return 2;
    }
    const pid_t pid = pid_t(std::atol(argv[1]));
    const soak::WindowId window = std::strtoul(argv[2], nullptr, 0);
    const int selections = std::atoi(argv[3]);
    const int events = std::atoi(argv[4]);
    const std::uint64_t seed = std::strtoull(argv[5], nullptr, 10);
    const QString opened = argc > 6 ? QString::fromLocal8Bit(argv[6]) : QString();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    QString error;
    std::unique_ptr<soak::XSession> session = soak::XSession::open(pid, window, &error);
    if (!session) {
        std::fprintf(stderr, "soak_driver: %s\n", qPrintable(error));
        return 2;
    }
    const soak::ScreenCheck screen(*session);

    bool ok = soak::runSoak(*session, screen, selections);
    if (ok)
        ok = soak::vietnameseTypingWorks(*session, screen);
    if (ok)
        ok = soak::runMonkey(*session, screen, events, seed, opened);
    session.reset(); // the spare key codes emptied again, before the verdict
    std::printf("%s\n", ok ? "soak and monkey passed" : "FAILED");
    return ok ? 0 : 1;
}
