#pragma once

// The place catalogue: the places the list offers, in the order it shows
// them, each with the region map that holds it and its spot on that map.
//
// The labels are kept letter for letter, in NFC, including the unusual tone
// placements ("Hòang", "Qủy") and the double space of "Miêu Lĩnh  (95)".
// This file is UTF-8; the build passes the input charset explicitly so the
// char16_t literals are the code points written here, never re-encoded.

#include "layout.h"
#include "map_views.h"

#include <array>
#include <string_view>

namespace locator {

// One place of the list: its list position, its UTF-16 label exactly as the
// list shows it, the region map that holds it, and the top-left corner of
// the marker's box (markerSize square) in window client coordinates.
struct PlaceEntry {
    int index;
    std::u16string_view label;
    MapView region;
    int left;
    int top;
};

namespace detail {

// A row by its place's spot: the centre of the marker's disc while the place
// is shown, in window client coordinates; the row keeps the corner of the
// marker's box.
constexpr PlaceEntry at(int index, std::u16string_view label, MapView region, int centreX, int centreY)
{
    return {index, label, region, centreX - markerCentre, centreY - markerCentre};
}

// Row i is list item i. The order is not sorted by any rule and must never
// be sorted.
inline constexpr auto places = std::to_array<PlaceEntry>({
    at(0, u"Bách Hoa Cốc (25)", MapView::dailyphu, 448, 560),
    at(1, u"Bách Hoa Trận (35)", MapView::dailyphu, 384, 536),
    at(2, u"Bang Nguyên Bí Động (85)", MapView::dongtong, 542, 422),
    at(3, u"Bành Lãi Cổ Trạch (65)", MapView::dongtong, 498, 350),
    at(4, u"Bờ Hồ Động Đình (15)", MapView::taytong, 952, 440),
    at(5, u"Bộ Lạc Nam Di (25)", MapView::dongtong, 448, 512),
    at(6, u"Cấm Địa Hậu Sơn (25)", MapView::kimquoc, 648, 486),
    at(7, u"Cấm Địa Thiên Nhẫn (25)", MapView::kimquoc, 864, 240),
    at(8, u"Cán Hoa Khê (55)", MapView::taytong, 288, 304),
    at(9, u"Chiến Trường Cổ (5)", MapView::kimquoc, 720, 150),
    at(10, u"Cổ Lãng Dữ (115)", MapView::dongtong, 672, 568),
    at(11, u"Cô Tô Thủy Tạ (25)", MapView::dongtong, 568, 248),
    at(12, u"Cư Diên Trạch (65)", MapView::mongco, 562, 270),
    at(13, u"Cửu Lão Động 1 (35)", MapView::taytong, 277, 430),
    at(14, u"Cửu Lão Động 2 (45)", MapView::taytong, 298, 376),
    at(15, u"Cửu Lão Phong (25)", MapView::taytong, 330, 456),
    at(16, u"Cửu Nghi Khê (75)", MapView::dongtong, 602, 382),
    at(17, u"Đại Tán Quan (55)", MapView::kimquoc, 288, 496),
    at(18, u"Đại Vũ Đài (105)", MapView::kimquoc, 870, 400),
    at(19, u"Đào Hoa Nguyên (115)", MapView::taytong, 692, 560),
    at(20, u"Điểm Thương Sơn (65)", MapView::dailyphu, 332, 384),
    at(21, u"Đôn Hòang Cổ Thành (105)", MapView::mongco, 402, 286),
    at(22, u"Đông Bờ Hồ Trúc Lâm (35)", MapView::dailyphu, 584, 320),
    at(23, u"Đông Long Hổ Huyễn Cảnh (35)", MapView::taytong, 650, 144),
    at(24, u"Đông Nam Lư Vĩ Đãng (35)", MapView::taytong, 920, 560),
    at(25, u"Đồng Quan (15)", MapView::kimquoc, 498, 448),
    at(26, u"Đông Rừng Nguyên Sinh (35)", MapView::dongtong, 392, 528),
    at(27, u"Đông Tháp Lâm (35)", MapView::kimquoc, 605, 512),
    at(28, u"Dược Vương Động (65)", MapView::kimquoc, 576, 240),
    at(29, u"Gia Dụ Quan (95)", MapView::mongco, 400, 208),
    at(30, u"Giữa Yên Tử Ô (45)", MapView::dongtong, 448, 256),
    at(31, u"Hàn Sơn Cổ Sát (55)", MapView::dongtong, 808, 200),
    at(32, u"Hán Thủy Cổ Độ (55)", MapView::taytong, 920, 232),
    at(33, u"Hồ Khâu Kiếm Tri (65)", MapView::dongtong, 762, 257),
    at(34, u"Hồ Phi Thúy (25)", MapView::dailyphu, 552, 264),
    at(35, u"Hoa Sơn (95)", MapView::kimquoc, 448, 408),
    at(36, u"Hòai Thủy Sa Châu (15)", MapView::dongtong, 424, 168),
    at(37, u"Hòang Lạc Lâu (85)", MapView::dongtong, 336, 288),
    at(38, u"Hòang Lăng Đòan Thị (75)", MapView::dailyphu, 344, 448),
    at(39, u"Hòang Lăng Kim Quốc 1 (35)", MapView::kimquoc, 904, 184),
    at(40, u"Hòang Lăng Kim Quốc 2 (45)", MapView::kimquoc, 944, 144),
    at(41, u"Hòang Lăng Tây Hạ (85)", MapView::mongco, 704, 336),
    at(42, u"Họat Tử Nhân Mộ (105)", MapView::kimquoc, 392, 360),
    at(43, u"Hương Thủy Động (65)", MapView::taytong, 312, 240),
    at(44, u"Kê Quán Động (75)", MapView::kimquoc, 696, 560),
    at(45, u"Kiếm Các Thục Đạo (75)", MapView::taytong, 474, 256),
    at(46, u"Kiếm Môn Quan (85)", MapView::taytong, 562, 240),
    at(47, u"Kiến Tính Phong (25)", MapView::mongco, 352, 512),
    at(48, u"Kỳ Liên Sơn (15)", MapView::mongco, 416, 424),
    at(49, u"Long Môn Thạch Quật (85)", MapView::kimquoc, 594, 392),
    at(50, u"Lương Sơn Bạc (115)", MapView::kimquoc, 952, 376),
    at(51, u"Mai Hoa Lĩnh (5)", MapView::dongtong, 472, 132),
    at(52, u"Mạc Bắc Thảo Nguyên (105)", MapView::mongco, 887, 160),
    at(53, u"Mê Cung Băng Huyệt 1 (35)", MapView::mongco, 296, 528),
    at(54, u"Mê Cung Băng Huyệt 2 (45)", MapView::mongco, 312, 464),
    at(55, u"Mê Cung Sa Mạc (75)", MapView::mongco, 698, 262),
    at(56, u"Miêu Lĩnh  (95)", MapView::dailyphu, 816, 488),
    at(57, u"Mông Cổ Vương Đinh (115)", MapView::mongco, 712, 160),
    at(58, u"Ngoài Yến Tử Ô (35)", MapView::dongtong, 512, 248),
    at(59, u"Nguyệt Nha Tuyền (115)", MapView::mongco, 312, 320),
    at(60, u"Nhạc Dương Lâu (15)", MapView::taytong, 920, 336),
    at(61, u"Nhạn Đãng Long Thu (5)", MapView::dongtong, 824, 392),
    at(62, u"Nhĩ Hải Ma Nham (55)", MapView::dailyphu, 448, 272),
    at(63, u"Phong Đô Qủy Thành (95)", MapView::taytong, 624, 352),
    at(64, u"Phong Lăng Độ (75)", MapView::kimquoc, 544, 312),
    at(65, u"Phục Lưu Động (105)", MapView::taytong, 664, 456),
    at(66, u"Phục Ngưu Sơn (65)", MapView::kimquoc, 760, 528),
    at(67, u"Phường Đúc Kiếm (15)", MapView::dongtong, 760, 456),
    at(68, u"Quân Mã Trường (5)", MapView::kimquoc, 528, 504),
    at(69, u"Quán Trọ Long Môn (5)", MapView::mongco, 368, 368),
    at(70, u"Sắc Lặc Xuyên (95)", MapView::mongco, 953, 224),
    at(71, u"Tam Hiệp Sạn Đạo (105)", MapView::taytong, 736, 304),
    at(72, u"Tàn Tích Cung A Phòng (115)", MapView::kimquoc, 376, 496),
    at(73, u"Tàn Tích Dạ Lang (115)", MapView::dailyphu, 778, 376),
    at(74, u"Tây Bắc Lữ Vĩ Đãng (5)", MapView::taytong, 880, 504),
    at(75, u"Tây Bờ Hồ Trúc Lâm (45)", MapView::dailyphu, 610, 376),
    at(76, u"Tây Long Hổ Huyễn Cảnh (45)", MapView::taytong, 600, 136),
    at(77, u"Tây Rừng Nguyên Sinh (45)", MapView::dongtong, 328, 544),
    at(78, u"Tây Tháp Lâm (45)", MapView::kimquoc, 560, 528),
    at(79, u"Thái Hành Cổ Kính (55)", MapView::kimquoc, 640, 296),
    at(80, u"Thái Thạch Cơ (55)", MapView::dongtong, 658, 312),
    at(81, u"Thần Nữ Phong (115)", MapView::taytong, 826, 350),
    at(82, u"Thanh Loa Đảo (25)", MapView::taytong, 848, 564),
    at(83, u"Thị Trấn Bạch Tộc (5)", MapView::dailyphu, 652, 442),
    at(84, u"Thiên Long Tự (85)", MapView::dailyphu, 322, 296),
    at(85, u"Thiên Trụ Phong (25)", MapView::taytong, 680, 176),
    at(86, u"Thục Cương Bí Cảnh (95)", MapView::kimquoc, 824, 472),
    at(87, u"Thục Cương Sơn (75)", MapView::kimquoc, 944, 536),
    at(88, u"Thục Nam Trúc Hải (15)", MapView::taytong, 498, 438),
    at(89, u"Tiên Cúc Động (85)", MapView::kimquoc, 898, 502),
    at(90, u"Tỏa Vân Uyên (105)", MapView::dongtong, 490, 564),
    at(91, u"Trà Mã Cổ Đạo (15)", MapView::dailyphu, 520, 384),
    at(92, u"Trấn Đông Mộ Viên (15)", MapView::kimquoc, 767, 224),
    at(93, u"Trong Bách Hoa Trận (45)", MapView::dailyphu, 312, 536),
    at(94, u"Trường Giang Hà Cốc (5)", MapView::taytong, 544, 408),
    at(95, u"Vũ Di Sơn (95)", MapView::dongtong, 626, 532),
    at(96, u"Vũ Lãng Sơn (95)", MapView::taytong, 746, 400),
    at(97, u"Xi Vưu Động (105)", MapView::dailyphu, 914, 504),
});

} // namespace detail

inline constexpr int placeCount = int(detail::places.size());

// The places in list order.
using PlaceCatalogue = std::array<PlaceEntry, placeCount>;

const PlaceCatalogue &placeCatalogue();

// The row of a list index, or nullptr below 0 and from placeCount on (the
// list reports -1 when nothing is selected).
const PlaceEntry *placeAt(int index);

// The centre of the marker's disc while the place is shown: its spot on the
// map, in window client coordinates.
constexpr Point markerCentreOf(const PlaceEntry &place)
{
    return {place.left + markerCentre, place.top + markerCentre};
}

} // namespace locator
