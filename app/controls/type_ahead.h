#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tracuu {

// The list box's type-ahead search, apart from any widget.
//
// Typed characters build a prefix, which is emptied when 500 ms or more
// have passed since the previous character; Backspace removes its last
// character. After each character the answer is the first row from the top
// whose text begins with the prefix, compared without regard to case (an
// empty prefix gives row 0), or none when no row begins with it.
//
// Letters are compared as typed: a plain "o" does not match "ô". The prefix
// is brought to NFC before it is compared, so a letter typed as a base
// letter and a combining mark matches the precomposed letter of the labels.
class TypeAhead {
public:
    using Clock = std::function<qint64()>; // milliseconds, monotonic

    static constexpr qint64 resetMs = 500;
    static constexpr QChar backspace = QChar(u'\b');

    TypeAhead();

    void setItems(const QStringList &items) { items_ = items; }
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // One typed character, or `backspace`. Returns the row to select, or -1
    // when no row begins with the prefix (nothing is to change then).
    int type(QChar c);
    // Several characters at once, as an input method commits a word: each
    // is typed in turn, and the answer is that of the last one that found a
    // row, or -1 when none did.
    int type(const QString &text);

    // The prefix typed so far, empty once it has been reset.
    QString prefix() const;

    // The first row that begins with `prefix`, ignoring case, or -1.
    static int firstMatch(const QStringList &items, const QString &prefix);

private:
    QStringList items_;
    Clock clock_;
    QString prefix_;
    qint64 lastTyped_ = 0;
    bool typedBefore_ = false;
};

} // namespace tracuu
