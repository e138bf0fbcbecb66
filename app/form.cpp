#include "form.h"

#include "controls/colours.h"
#include "controls/errors.h"
#include "controls/fonts.h"
#include "controls/image_control.h"
#include "controls/shape.h"
#include "controls/unicode_label.h"
#include "controls/unicode_list_box.h"
#include "controls/web_label.h"
#include "window_centring.h"
#include "window_geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QResizeEvent>

namespace tracuu {

namespace {

// The bytes of a stored picture record: straight from the program's
// resources, or read from a file (a definition handed in by a test, say).
QByteArrayView recordData(const QString &path, QByteArray &holder)
{
    if (const std::optional<QByteArrayView> data = ownFileData(path, holder))
        return *data;
    throw PictureRecordError("picture record " + path.toStdString() + " cannot be read");
}

Qt::WindowFlags flagsFor(const FormDef &def)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (def.borderIcons & int(BorderIcon::biSystemMenu))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (def.borderIcons & int(BorderIcon::biMinimize))
        flags |= Qt::WindowMinimizeButtonHint;
    if (def.borderIcons & int(BorderIcon::biMaximize))
        flags |= Qt::WindowMaximizeButtonHint;
    if (def.borderIcons & int(BorderIcon::biHelp))
        flags |= Qt::WindowContextHelpButtonHint;
    if (def.borderStyle == BorderStyle::bsSingle)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    return flags;
}

// The window's stored icon, which its title bar shows, and the
// application's icon at the sizes above it, so that docks and task switchers,
// which show larger pictures, need not enlarge the small one.
QIcon windowIconFor(const QPixmap &stored)
{
    QIcon icon(stored);
    int largest = 0;
    for (const QSize &size : icon.availableSizes())
        largest = qMax(largest, qMax(size.width(), size.height()));
    const QIcon program = QGuiApplication::windowIcon();
    for (const QSize &size : program.availableSizes())
        if (size.width() > largest && size.height() > largest)
            icon.addPixmap(program.pixmap(size, 1.0));
    return icon;
}

} // namespace

TForm::TForm(QWidget *parent) : QWidget(parent)
{
}

void TForm::readDefinition(const FormDef &def, const PictureRegistry &registry)
{
    setObjectName(def.name);
    setWindowTitle(def.caption);
    setWindowFlags(flagsFor(def));
    setFocusPolicy(Qt::NoFocus);
    QPalette pal = classicPalette();
    pal.setColor(QPalette::Window, resolveColor(def.color, pal));
    pal.setColor(QPalette::WindowText, resolveColor(def.font.color, pal));
    setPalette(pal);
    setAutoFillBackground(true);
    storedIcon_.reset();
    if (!def.icon.isEmpty()) {
        storedIcon_ = QPixmap::fromImage(readOwnImage(def.icon));
        setWindowIcon(windowIconFor(*storedIcon_));
    }
    move(def.left, def.top);
    setFixedSize(def.clientWidth, def.clientHeight);
    if (def.position == FormPosition::poScreenCenter && !centring_ && WindowCentring::placementPossible())
        centring_ = new WindowCentring(this);
    autoSize_ = def.autoSize;

    QWidget *firstStop = nullptr;
    int firstOrder = 0;
    for (const ControlDef &c : def.controls) {
        QWidget *w = createControl(c, registry);
        if (c.tabOrder >= 0 && (!firstStop || c.tabOrder < firstOrder))
            firstStop = w, firstOrder = c.tabOrder;
    }
    // The window's font, after its controls: the controls that show text
    // bring fonts of their own, and the pictures need none, so the first
    // picture starts decoding before anything waits for the font database.
    setFont(toQFont(def.font));
    controlsCreated();
    if (autoSize_)
        fitToControls();
    if (firstStop)
        firstStop->setFocus(Qt::OtherFocusReason);
}

QWidget *TForm::createControl(const ControlDef &def, const PictureRegistry &registry)
{
    QWidget *widget = nullptr;
    switch (def.kind) {
    case ControlKind::TImage: {
        auto *image = new TImage(this);
        image->setGeometry(def.bounds);
        QByteArray holder;
        image->loadPicture(recordData(def.pictureRecord, holder), registry);
        // A picture shown from the start is drawn by the window's first
        // paint; its decoding runs meanwhile, while the window is built.
        if (def.visible)
            image->preparePicture();
        widget = image;
        break;
    }
    case ControlKind::TShape: {
        auto *shape = new TShape(this);
        shape->setGeometry(def.bounds);
        shape->setShape(def.shape);
        shape->setPen(def.pen);
        shape->setBrush(def.brush);
        widget = shape;
        break;
    }
    case ControlKind::TTntLabel: {
        auto *label = new TTntLabel(this);
        label->setGeometry(def.bounds);
        label->setAutoSize(false);
        label->setLabelFont(def.font);
        label->setTransparent(def.transparent);
        label->setCaption(def.caption);
        label->setAutoSize(def.autoSize); // sizes itself to the caption
        widget = label;
        break;
    }
    case ControlKind::TVrWebLabel: {
        auto *link = new TVrWebLabel(this);
        link->setGeometry(def.bounds);
        link->setSettings(def.link);
        widget = link;
        break;
    }
    case ControlKind::TTntListBox: {
        auto *list = new TTntListBox(this);
        list->setGeometry(def.bounds);
        list->setListFont(def.font);
        list->setItemHeight(def.itemHeight);
        list->setItems(def.items);
        list->setFocusPolicy(def.tabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
        widget = list;
        break;
    }
    }
    widget->setObjectName(def.name);
    widget->setVisible(def.visible);
    widget->installEventFilter(this);
    controls_.append(widget);
    return widget;
}

void TForm::scheduleFit()
{
    // A region operation hides five pictures before it shows its own; fitting
    // after each step would shrink and regrow the window. The fit runs once,
    // when control is back in the loop, before anything is repainted.
    if (fitPending_)
        return;
    fitPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            fitPending_ = false;
            fitToControls();
        },
        Qt::QueuedConnection);
}

void TForm::fitToControls()
{
    QList<QRect> bounds;
    for (QWidget *w : controls_)
        if (!w->isHidden())
            bounds.append(w->geometry());
    const ClientFit fit = fitClientToControls(bounds);
    if (!fit.shift.isNull())
        for (QWidget *w : controls_)
            if (!w->isHidden())
                w->move(w->pos() + fit.shift);
    if (fit.client.isEmpty() || fit.client == size()) {
        lastReplaced_ = {};
        return;
    }
    const Qt::WindowStates freeSized = Qt::WindowMaximized | Qt::WindowFullScreen;
    switch (replyToGivenSize(size(), lastReplaced_, windowState() & freeSized)) {
    case SizeReply::askFitted:
        lastReplaced_ = size();
        // With limits that do not change, setFixedSize() leaves the size.
        setFixedSize(fit.client);
        resize(fit.client);
        break;
    case SizeReply::leaveState: setWindowState(windowState() & ~freeSized); break;
    case SizeReply::keep: break;
    }
}

void TForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A size the window system gave the window: the fit replaces it.
    if (autoSize_ && event->spontaneous())
        scheduleFit();
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (autoSize_) {
        switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Move:
        case QEvent::Resize: scheduleFit(); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm::event(QEvent *event)
{
    // The application has a new icon: the window keeps its stored one and
    // takes the new one's larger sizes.
    if (event->type() == QEvent::ApplicationWindowIconChange && storedIcon_) {
        setWindowIcon(windowIconFor(*storedIcon_));
        return true;
    }
    return QWidget::event(event);
}

void TForm::setVisible(bool visible)
{
    // The first show waits until the window has its place.
    if (visible && centring_ && !centring_->mayShow())
        return;
    QWidget::setVisible(visible);
}

} // namespace tracuu
