/*
 * Binds the window's controls by name once its definition has created them, then carries out
 * selections on them. A region view applies that region's visibility assignments picture by
 * picture. A list click hands the selected index and the window, as its LocatorTarget, to
 * locator::locate, and a found place's label then goes to the shown map's description.
 */
#include "Unit1.h"

#include "accessibility.h"
#include "controls/image_control.h"
#include "controls/shape.h"
#include "controls/unicode_label.h"
#include "controls/unicode_list_box.h"
#include "controls/web_label.h"

namespace tracuu {

TForm1 *Form1 = nullptr;

using locator::MapView;

TForm1::TForm1() = default;

// Clears Form1 only when it points here. With WA_DeleteOnClose the window can delete itself on
// closing, and start-up deletes Form1 again after the loop, which then deletes null.
TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::controlsCreated()
{
    dailyphu = control<TImage>(QStringLiteral("dailyphu"));
    tron = control<TShape>(QStringLiteral("tron"));
    mongco = control<TImage>(QStringLiteral("mongco"));
    taytong = control<TImage>(QStringLiteral("taytong"));
    dongtong = control<TImage>(QStringLiteral("dongtong"));
    kimquoc = control<TImage>(QStringLiteral("kimquoc"));
    trangchu = control<TImage>(QStringLiteral("trangchu"));
    TntLabel1 = control<TTntLabel>(QStringLiteral("TntLabel1"));
    VrWebLabel1 = control<TVrWebLabel>(QStringLiteral("VrWebLabel1"));
    TntLabel2 = control<TTntLabel>(QStringLiteral("TntLabel2"));
    listv = control<TTntListBox>(QStringLiteral("listv"));
    // Connected only when the definition yielded a list. nameControls runs last because it reads
    // the pictures, the marker, the list and its heading bound above.
    if (listv)
        connect(listv, &TTntListBox::OnClick, this, &TForm1::listvClick);
    nameControls(*this);
}

TImage *TForm1::picture(MapView view) const
{
    switch (view) {
    case MapView::trangchu: return trangchu;
    case MapView::dailyphu: return dailyphu;
    case MapView::mongco: return mongco;
    case MapView::taytong: return taytong;
    case MapView::dongtong: return dongtong;
    case MapView::kimquoc: return kimquoc;
    }
    // Reached only for a value outside the six views.
    return nullptr;
}

void TForm1::applyRegion(MapView region)
{
    // Each of the six assignments goes to its picture; a picture given the
    // visibility it has does nothing, so only real changes repaint.
    const locator::RegionOperation &operation = *locator::regionOperation(region);
    // A picture left unbound by the definition is skipped.
    for (const locator::VisibilityAssignment &a : operation)
        if (TImage *image = picture(a.picture))
            image->setShown(a.visible);
}

void TForm1::pkimquoc()
{
    applyRegion(MapView::kimquoc);
}

void TForm1::pdongtong()
{
    applyRegion(MapView::dongtong);
}

void TForm1::ptaytong()
{
    applyRegion(MapView::taytong);
}

void TForm1::pdailyphu()
{
    applyRegion(MapView::dailyphu);
}

void TForm1::pmongco()
{
    applyRegion(MapView::mongco);
}

void TForm1::listvClick(QObject *)
{
    // Only a found place changes the pictures' descriptions.
    if (const locator::PlaceEntry *place = locator::locate(listv->itemIndex(), *this))
        describeShownPlace(*this, *place);
}

void TForm1::showMarker()
{
    tron->setShown(true);
}

void TForm1::showRegion(MapView region)
{
    switch (region) {
    case MapView::kimquoc: pkimquoc(); break;
    case MapView::dongtong: pdongtong(); break;
    case MapView::taytong: ptaytong(); break;
    case MapView::dailyphu: pdailyphu(); break;
    case MapView::mongco: pmongco(); break;
    case MapView::trangchu: break; // no operation shows the overview
    }
}

void TForm1::setMarkerLeft(int left)
{
    tron->setLeft(left);
}

void TForm1::setMarkerTop(int top)
{
    tron->setTop(top);
}

} // namespace tracuu
