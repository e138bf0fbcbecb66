/*
 * Builds the main window's definition as plain data and answers lookups into it. The helpers
 * picture() and label() fill in the settings shared by the map pictures and by the captions, and
 * build() sets the window's own properties and then appends its controls in the order they are
 * created and painted: five region maps, the marker circle, the overview map, the title, the link,
 * the list caption and the list. TFORM1() builds this once and keeps it, and storedPictureRecord()
 * looks up a map's control by view name and reads the record its path names.
 */
#include "form_definition.h"

#include "controls/graphic.h"
#include "locator_qt.h"

namespace tracuu {

// Linear search by name, where the first match wins; the pointer stays valid only while the
// controls vector is left unchanged.
const ControlDef *FormDef::control(const QString &controlName) const
{
    for (const ControlDef &c : controls)
        if (c.name == controlName)
            return &c;
    return nullptr;
}

namespace {

// Every picture takes the same map area, so later ones cover earlier ones; the record path comes
// from the name, so "mongco" gives ":/maps/mongco.rec".
ControlDef picture(const char *name, bool regionMap)
{
    ControlDef c;
    c.name = QString::fromLatin1(name);
    c.kind = ControlKind::TImage;
    c.bounds = locator::toQRect(locator::mapArea);
    c.visible = !regionMap; // the overview stores no visibility and so is shown
    c.pictureRecord = QStringLiteral(":/maps/%1.rec").arg(c.name);
    return c;
}

// A Unicode label with a font of its own, transparent, sized to its caption.
ControlDef label(const char *name, QRect bounds, const QString &caption, const FontDef &font)
{
    ControlDef c;
    c.name = QString::fromLatin1(name);
    c.kind = ControlKind::TTntLabel;
    c.bounds = bounds;
    c.caption = caption;
    c.font = font;
    c.fontCharset = FontCharset::ANSI_CHARSET;
    c.parentFont = false;
    c.transparent = true;
    return c;
}

FormDef build()
{
    FormDef f;
    f.name = QStringLiteral("Form1");
    f.className = QStringLiteral("TForm1");
    // The caption ends in the publisher's address without its scheme.
    f.caption = QStringLiteral("Tra Cuu Dia Diem Van Duc _ ") + locator::toQString(publisherDomain());
    f.borderStyle = BorderStyle::bsSingle;
    f.borderIcons = int(BorderIcon::biSystemMenu) | int(BorderIcon::biMinimize) | int(BorderIcon::biMaximize) |
                    int(BorderIcon::biHelp);
    f.position = FormPosition::poScreenCenter;
    f.left = 367;
    f.top = 211;
    f.autoSize = true;
    f.clientWidth = locator::clientWidth;
    f.clientHeight = locator::clientHeight;
    f.color = TColor::clBtnFace;
    f.font = {QStringLiteral("MS Sans Serif"), -11, false, false, false, TColor::clGreen};
    f.icon = QStringLiteral(":/icons/window.png");
    f.pixelsPerInch = 96;
    f.textHeight = 13;
    f.oldCreateOrder = false;

    // Region maps start hidden and come first, so the marker circle and then the overview are
    // painted above them.
    f.controls.push_back(picture("dailyphu", true));
    f.controls.push_back(picture("mongco", true));
    f.controls.push_back(picture("taytong", true));
    f.controls.push_back(picture("dongtong", true));
    f.controls.push_back(picture("kimquoc", true));

    ControlDef tron;
    tron.name = QStringLiteral("tron");
    tron.kind = ControlKind::TShape;
    // The circle starts hidden at the map area's top-left corner, one marker size square.
    tron.bounds = {locator::mapArea.left, locator::mapArea.top, locator::markerSize, locator::markerSize};
    tron.visible = false;
    tron.shape = ShapeType::stCircle;
    tron.pen = {TColor::clAqua, PenMode::pmNot, 3, PenStyle::psSolid};
    tron.brush = {TColor::clWhite, BrushStyle::bsSolid};
    f.controls.push_back(tron);

    f.controls.push_back(picture("trangchu", false));

    f.controls.push_back(label("TntLabel1", {189, 16, 626, 51}, QStringLiteral("TRA CỨU ĐỊA ĐIỂM VẠN DỰC"),
                               {QStringLiteral("Arial"), -43, true, false, false, TColor::clRed}));

    ControlDef link;
    link.name = QStringLiteral("VrWebLabel1");
    link.kind = ControlKind::TVrWebLabel;
    link.bounds = {816, 0, 201, 25};
    link.link.caption = locator::toQString(publisherUrl);
    link.link.url = locator::toQString(publisherUrl);
    // The fonts differ from the link's defaults. The definition also stores
    // a white fill and halo, Transparent on and cursor 99 (the pointing
    // hand): the link's defaults, so they are not given again here.
    link.link.fontLeave = {QStringLiteral("Arial"), -16, true, false, true, TColor::clSilver};
    link.link.fontEnter = {QStringLiteral("Arial"), -16, true, false, true, TColor::clAqua};
    f.controls.push_back(link);

    f.controls.push_back(label("TntLabel2", {0, 48, 95, 16}, QStringLiteral("Chọn Khu Vực:"),
                               {QStringLiteral("Arial"), -13, true, false, false, TColor::clBlue}));

    ControlDef list;
    list.name = QStringLiteral("listv");
    list.kind = ControlKind::TTntListBox;
    list.bounds = {0, 72, 217, 529};
    list.font = {QStringLiteral("Tahoma"), -15, false, false, false, TColor::clBlack};
    list.fontCharset = FontCharset::ANSI_CHARSET;
    list.parentFont = false;
    list.itemHeight = 18;
    list.items = locator::catalogueLabels();
    // The only control with a tab order of zero or more, so the window gives it the focus and a
    // strong focus policy.
    list.tabOrder = 0;
    list.onClick = QStringLiteral("listvClick");
    f.controls.push_back(list);
    return f;
}

} // namespace

const FormDef &TFORM1()
{
    // A function-local static is initialised once, even with concurrent first calls, and every
    // later call returns the same object.
    static const FormDef definition = build();
    return definition;
}

QByteArray storedPictureRecord(locator::MapView view)
{
    const ControlDef *c = TFORM1().control(locator::toQString(locator::mapViewName(view)));
    QByteArray holder;
    // An unknown view name or an unreadable record gives an empty array, never an error.
    const std::optional<QByteArrayView> record = c ? ownFileData(c->pictureRecord, holder) : std::nullopt;
    // toByteArray() copies the bytes, which is needed because the view may point into holder,
    // which dies on return.
    return record ? record->toByteArray() : QByteArray();
}

} // namespace tracuu
