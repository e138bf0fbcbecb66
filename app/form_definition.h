#pragma once

// The stored definition of a window: its properties and its controls in
// stored order, which is the order of creation and painting. It is data, so
// tests can read it and hand in a variant of it. Fields marked "stored
// without effect" are kept as the definition holds them; nothing reads them.

#include "controls/shape.h"
#include "controls/vcl_types.h"
#include "controls/web_label.h"
#include "map_views.h"

#include <QFlags>
#include <QRect>
#include <QStringList>

#include <string_view>
#include <vector>

namespace tracuu {

enum class ControlKind { TImage, TShape, TTntLabel, TVrWebLabel, TTntListBox };

struct ControlDef {
    QString name;
    ControlKind kind;
    QRect bounds;
    bool visible = true;
    // Labels and the list.
    QString caption;
    FontDef font;
    // Stored without effect: a hint for matching fonts to a code page; the
    // texts are UTF-16 whatever it says.
    FontCharset fontCharset = FontCharset::DEFAULT_CHARSET;
    bool parentFont = true; // stored without effect: each text control has a font of its own
    bool transparent = false;
    bool autoSize = true;
    // Pictures: where the stored picture record is, a resource or a file.
    QString pictureRecord;
    // The shape.
    ShapeType shape = ShapeType::stRectangle;
    TPen pen;
    TBrush brush;
    // The list.
    QStringList items;
    int itemHeight = 0;
    int tabOrder = -1; // -1: not a tab stop; the first stop gets the focus
    // Stored without effect: the window class binds its handlers itself.
    QString onClick;
    // The web link.
    WebLabelSettings link;
};

struct FormDef {
    QString name;
    QString className; // stored without effect
    QString caption;
    BorderStyle borderStyle = BorderStyle::bsSizeable;
    int borderIcons = 0; // BorderIcon flags
    FormPosition position = FormPosition::poDesigned;
    int left = 0;
    int top = 0;
    bool autoSize = false;
    int clientWidth = 0;
    int clientHeight = 0;
    TColor color = TColor::clBtnFace;
    FontDef font;
    FontCharset fontCharset = FontCharset::DEFAULT_CHARSET; // stored without effect, as a control's
    QString icon;                                           // resource
    // Stored without effect: every position is given at 96 pixels per inch,
    // the default font's line height, no creation handlers to order.
    int pixelsPerInch = 96;
    int textHeight = 13;
    bool oldCreateOrder = false;
    std::vector<ControlDef> controls;

    const ControlDef *control(const QString &controlName) const;
};

// The publisher's web address, which the link opens.
inline constexpr std::string_view publisherUrl = "https://vanduc.example";

// The address without its scheme, as the window's caption shows it.
constexpr std::string_view publisherDomain()
{
    const std::size_t scheme = publisherUrl.find("://");
    return scheme == std::string_view::npos ? publisherUrl : publisherUrl.substr(scheme + 3);
}

// The main window's definition.
const FormDef &TFORM1();

// The picture record the main window's definition carries for a map view's
// picture; empty if it cannot be read.
QByteArray storedPictureRecord(locator::MapView view);

} // namespace tracuu
