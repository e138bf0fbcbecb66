#pragma once

#include <QLabel>

namespace tracuu {

// The word an input method is composing, shown in a strip along the bottom
// of a list's viewport with the prefix typed before it: the prefix plain,
// the word underlined, in the colours of a tooltip. It takes no mouse input,
// so the rows beneath it stay within reach.
class CompositionOverlay : public QLabel {
    Q_OBJECT
public:
    explicit CompositionOverlay(QWidget *viewport);

    // Shows `prefix` and `word` in a strip `height` pixels tall at the bottom
    // of the viewport; an empty word hides the strip.
    void showComposition(const QString &prefix, const QString &word, int height);
};

} // namespace tracuu
