/*
 * Shows an input method's composing word in a strip over a list's viewport.
 */
#include "composition_overlay.h"

namespace tracuu {

CompositionOverlay::CompositionOverlay(QWidget *viewport) : QLabel(viewport)
{
    setObjectName(QStringLiteral("composition"));
    setTextFormat(Qt::RichText);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setContentsMargins(3, 0, 3, 0);
    hide();
}

void CompositionOverlay::showComposition(const QString &prefix, const QString &word, int height)
{
    if (word.isEmpty()) {
        hide();
        return;
    }
    // Escaped because the label shows rich text: a typed < or & shows as itself.
    setText(prefix.toHtmlEscaped() + QStringLiteral("<u>") + word.toHtmlEscaped() + QStringLiteral("</u>"));
    const QWidget *viewport = parentWidget();
    // A 200 x 150 viewport with height 20 gives the strip (0, 130, 200, 20).
    setGeometry(0, viewport->height() - height, viewport->width(), height);
    show();
}

} // namespace tracuu
