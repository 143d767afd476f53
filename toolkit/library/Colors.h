#pragma once
// Colours as the game code names them. A named colour is an exact RGB value stored as
// $00BBGGRR; a system colour is looked up in the desktop's palette when it is painted.

#include <cstdint>

namespace ludrix {

using TColor = std::int32_t;

constexpr TColor RGB(int R, int G, int B) { return R | (G << 8) | (B << 16); }

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clWhite = RGB(255, 255, 255);

constexpr TColor SystemColor(int Index) { return static_cast<TColor>(0x80000000u | unsigned(Index)); }
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
// The colour of a link: what the desktop underlines and opens.
constexpr TColor clHotLight = SystemColor(26);
// Not a colour: "take it from the parent".
constexpr TColor clDefault = 0x20000000;

constexpr bool IsSystemColor(TColor Color) { return (static_cast<std::uint32_t>(Color) & 0x80000000u) != 0; }
// The colour as the screen shows it now: a system colour as the desktop's palette has it.
TColor ColorToRGB(TColor Color);

}  // namespace ludrix
