/*
 * Sets a widget's accessible description and raises a DescriptionChanged event, doing nothing when
 * the description is already the same.
 */
#include "accessible_text.h"

#include <QAccessible>
#include <QWidget>

namespace tracuu {

void announceDescription(QWidget &widget, const QString &description)
{
    if (widget.accessibleDescription() == description)
        return;
    widget.setAccessibleDescription(description);
    QAccessibleEvent event(&widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace tracuu
