// The main window as it is laid out: one entry a control, at 96 pixels per inch.

#include "forms/U_Ludrix.h"

namespace ludrix {

const TFormDescription& Form1Window() {
    static const TFont CreditFont{.Name = "MS Sans Serif",
                                  .Height = -13,
                                  .Color = clBlue,
                                  .Style = {.Bold = true, .Underline = true}};
    // The desktop's frame goes around the client area: the outer window is 696 x 532.
    static const TFormDescription Window{
        .Name = "Form1",
        .Left = 192,
        .Top = 120,
        .ClientWidth = 688,
        .ClientHeight = 505,
        .Caption = "3 Ludrix styles - Reversi",
        .Color = clBtnFace,
        // A TFont of its own, not braces: GCC 12 would warn that the font may be uninitialized.
        .Font = TFont{.Name = "MS Sans Serif", .Height = -11, .Color = clWindowText},
        .OnActivate = "FormActivate",
        .Controls = {
            {.Kind = ckLabel, .Name = "Label1", .Left = 96, .Top = 32, .Width = 34, .Height = 13, .Caption = "Board1"},
            {.Kind = ckLabel, .Name = "Label2", .Left = 288, .Top = 32, .Width = 34, .Height = 13, .Caption = "Board2"},
            {.Kind = ckLabel, .Name = "Label3", .Left = 464, .Top = 32, .Width = 34, .Height = 13, .Caption = "Board3"},
            {.Kind = ckStaticText, .Name = "StaticText1", .Left = 0, .Top = 485, .Width = 688, .Height = 20,
             .Caption = TForm1::CreditCaption, .TabOrder = 0, .Font = CreditFont, .Align = alBottom,
             .Alignment = taCenter, .Cursor = crHandPoint, .OnClick = "StaticText1Click"},
            {.Kind = ckLabel, .Name = "Label1B", .Left = 96, .Top = 56, .Width = 3, .Height = 13},
            {.Kind = ckButton, .Name = "ResetBtn1", .Left = 80, .Top = 328, .Width = 75, .Height = 25,
             .Caption = "Reset 1", .TabOrder = 1, .OnClick = "ResetBtn1Click"},
            {.Kind = ckButton, .Name = "ResetBtn2", .Left = 280, .Top = 328, .Width = 75, .Height = 25,
             .Caption = "Reset 2", .TabOrder = 2, .OnClick = "ResetBtn2Click"},
            {.Kind = ckButton, .Name = "ResetBtn3", .Left = 488, .Top = 328, .Width = 75, .Height = 25,
             .Caption = "Reset 3", .TabOrder = 3, .OnClick = "ResetBtn3Click"},
            {.Kind = ckLabel, .Name = "Label2b", .Left = 296, .Top = 56, .Width = 3, .Height = 13},
            {.Kind = ckLabel, .Name = "Label3B", .Left = 464, .Top = 56, .Width = 3, .Height = 13},
            {.Kind = ckMemo, .Name = "Memo1", .Left = 72, .Top = 368, .Width = 513, .Height = 89, .TabOrder = 4,
             .Color = TColor(0x00DDFFFF),
             .Lines = {
                 "This program began as an exercise in techniques for creating and managing game boards.",
                 "",
                 "Along the way it turned into a simple version of \"Reversi\" , a two player game where players "
                 "click on an ",
                 "empty cell to convert all contiguous oppenent's pieces between the clicked cell and another ",
                 "piece of the player's color in any direction.   All three boards are playable.   Red always "
                 "plays first.",
             }},
        }};
    return Window;
}

}  // namespace ludrix
