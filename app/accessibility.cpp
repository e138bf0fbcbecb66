/*
 * Gives the window and its controls their accessible roles, names and descriptions. The factory,
 * installed once, answers Qt's requests for an interface by the widget's class and returns null
 * for anything else, so Qt uses its own. nameControls sets fixed names once the controls are
 * bound, and describeShownPlace moves the place's label onto the shown map after each selection.
 */
#include "accessibility.h"

#include "Unit1.h"
#include "controls/accessible_text.h"
#include "controls/image_control.h"
#include "controls/shape.h"
#include "controls/unicode_label.h"
#include "controls/unicode_list_box.h"
#include "controls/web_label.h"

#include "locator_qt.h"

#include <QAccessibleWidget>

namespace tracuu {

namespace {

class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(TTntLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        // The caption as it reads: an access key's ampersand is not spoken.
        QString caption = static_cast<TTntLabel *>(widget())->caption();
        // Each ampersand is dropped, and the index then moves past the character that took its
        // place, so "A&B" reads "AB" and a doubled "&&" reads as one "&".
        for (qsizetype i = 0; i < caption.size(); ++i)
            if (caption.at(i) == QLatin1Char('&'))
                caption.remove(i, 1);
        return caption;
    }
};

class WebLabelAccessible : public QAccessibleWidget {
public:
    explicit WebLabelAccessible(TVrWebLabel *label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        // The caption names the link; value and description both give its address.
        case QAccessible::Name: return link()->caption();
        case QAccessible::Value:
        case QAccessible::Description: return link()->url();
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Always marked as a link and not focusable, whatever the widget's own state says.
        s.linked = true;
        s.focusable = false;
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &name) override
    {
        // Only the press action, the one action listed, opens the link.
        if (name == pressAction())
            link()->openLink();
    }

private:
    TVrWebLabel *link() const { return static_cast<TVrWebLabel *>(widget()); }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    // Each class answers for itself; subclasses of these ask again.
    if (auto *form = qobject_cast<TForm1 *>(w))
        return new QAccessibleWidget(form, QAccessible::Window);
    if (auto *link = qobject_cast<TVrWebLabel *>(w))
        return new WebLabelAccessible(link);
    if (auto *label = qobject_cast<TTntLabel *>(w))
        return new LabelAccessible(label);
    if (qobject_cast<TImage *>(w) || qobject_cast<TShape *>(w))
        return new QAccessibleWidget(w, QAccessible::Graphic);
    // Every other widget, the list among them, gets null, which leaves its interface to Qt.
    return nullptr;
}

} // namespace

namespace {

QString pictureName(locator::MapView view)
{
    // The overview has a name of its own; each region map is "Bản đồ " followed by its region's
    // title.
    if (view == locator::MapView::trangchu)
        return QStringLiteral("Bản đồ thế giới");
    return QStringLiteral("Bản đồ ") + locator::toQString(locator::regionTitle(view));
}

} // namespace

void nameControls(TForm1 &window)
{
    for (locator::MapView view : locator::allMapViews)
        if (TImage *picture = window.picture(view))
            picture->setAccessibleName(pictureName(view));
    if (window.tron)
        window.tron->setAccessibleName(QStringLiteral("Vị trí đã chọn"));
    // The list is named only when both it and its heading are bound.
    if (window.listv && window.TntLabel2)
        window.listv->setAccessibleName(window.TntLabel2->caption());
}

void describeShownPlace(TForm1 &window, const locator::PlaceEntry &place)
{
    const QString label = locator::toQString(place.label);
    for (locator::MapView view : locator::allMapViews)
        if (TImage *picture = window.picture(view))
            announceDescription(*picture, view == place.region ? label : QString());
}

void installAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(factory);
        installed = true;
    }
}

} // namespace tracuu
