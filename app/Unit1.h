#pragma once

// The main window, TForm1, and its one instance, Form1.
//
// Its controls, named as the window definition names them:
//   trangchu   the overview map of the whole world, shown at start only
//   dailyphu, mongco, taytong, dongtong, kimquoc
//              the five region maps; exactly one map is shown at a time
//   tron       the marker: a disc in which the map shows inverted
//   TntLabel1  the title, "TRA CỨU ĐỊA ĐIỂM VẠN DỰC"
//   TntLabel2  the list's heading, "Chọn Khu Vực:"
//   VrWebLabel1  the link to the publisher's web site, at the top right
//   listv      the list of the places, in catalogue order
// The p<region> operations show one region's map; listvClick, bound to the
// list's click event, shows the selected place.

#include "form.h"

#include "locator.h"

namespace tracuu {

class TImage;
class TShape;
class TTntLabel;
class TTntListBox;
class TVrWebLabel;

class TForm1 : public TForm, private locator::LocatorTarget {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    // The controls, bound by name once the definition has created them.
    TImage *dailyphu = nullptr;
    TShape *tron = nullptr;
    TImage *mongco = nullptr;
    TImage *taytong = nullptr;
    TImage *dongtong = nullptr;
    TImage *kimquoc = nullptr;
    TImage *trangchu = nullptr;
    TTntLabel *TntLabel1 = nullptr;
    TVrWebLabel *VrWebLabel1 = nullptr;
    TTntLabel *TntLabel2 = nullptr;
    TTntListBox *listv = nullptr;

    // The region views: each shows its own map and hides the other five.
    void pkimquoc();
    void pdongtong();
    void ptaytong();
    void pdailyphu();
    void pmongco();

    // The list's click event: shows the selected place's map and puts the
    // marker on the place.
    void listvClick(QObject *sender);

    // The picture control of a map view.
    TImage *picture(locator::MapView view) const;

protected:
    void controlsCreated() override;

private:
    // What a selection does to the controls.
    void showMarker() override;
    void showRegion(locator::MapView region) override;
    void setMarkerLeft(int left) override;
    void setMarkerTop(int top) override;

    void applyRegion(locator::MapView region);
};

// The one main window, set while it reads its definition.
extern TForm1 *Form1;

} // namespace tracuu
