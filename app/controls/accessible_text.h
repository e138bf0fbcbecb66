#pragma once

class QString;
class QWidget;

namespace tracuu {

// Gives a widget a new accessible description and tells assistive
// technologies of it; Qt 6.4 announces a new name, not a new description.
void announceDescription(QWidget &widget, const QString &description);

} // namespace tracuu
