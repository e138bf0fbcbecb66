/*
 * Keeps the type-ahead prefix against a monotonic clock and answers each typed character with the
 * first row whose label starts with it. type(QChar) does each step; type(QString) feeds its
 * characters through it one by one, and prefix() applies the same reset test without changing any
 * state.
 */
#include "type_ahead.h"

#include <QElapsedTimer>

namespace tracuu {

namespace {

qint64 monotonicMs()
{
    // Started on the first call, so readings count from then; only differences between readings
    // are used.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace

TypeAhead::TypeAhead() : clock_(monotonicMs)
{
}

int TypeAhead::type(QChar c)
{
    const qint64 now = clock_();
    // typedBefore_ keeps the first character from being compared with the initial zero. Keys at
    // 1000 and 1500 ms are 500 apart, so the prefix restarts.
    if (typedBefore_ && now - lastTyped_ >= resetMs)
        prefix_.clear();
    typedBefore_ = true;
    lastTyped_ = now;
    if (c == backspace) {
        // A character outside the basic plane is one character, not two.
        const qsizetype n = prefix_.size();
        prefix_.chop(n >= 2 && prefix_.at(n - 1).isLowSurrogate() && prefix_.at(n - 2).isHighSurrogate() ? 2
                                                                                                         : 1);
    } else {
        prefix_.append(c);
    }
    // Backspace on a one-character prefix empties it: row 0 is answered, or -1 for an empty list.
    if (prefix_.isEmpty())
        return items_.isEmpty() ? -1 : 0;
    return firstMatch(items_, prefix_);
}

int TypeAhead::type(const QString &text)
{
    int row = -1;
    for (QChar c : text)
        if (const int found = type(c); found >= 0)
            row = found;
    return row;
}

QString TypeAhead::prefix() const
{
    return typedBefore_ && clock_() - lastTyped_ >= resetMs ? QString() : prefix_;
}

int TypeAhead::firstMatch(const QStringList &items, const QString &prefix)
{
    const QString wanted = prefix.normalized(QString::NormalizationForm_C);
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).startsWith(wanted, Qt::CaseInsensitive))
            return int(i);
    return -1;
}

} // namespace tracuu
