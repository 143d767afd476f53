// The main window as it is laid out: one entry a control, at 96 pixels per inch.

#include "forms/U_Ludrix.h"

namespace ludrix {

namespace {

// The memo's five lines: a note, an empty line, and one sentence over three lines.
std::vector<String> MemoLines() {
    std::vector<String> Lines{
        // Translators: the first line of the text box under the boards, 513 pixels wide (about
        // 95 Latin letters, 42 full-width characters); it may wrap onto a second line. With the
        // three lines below it must fit in six lines.
        Phrase(Sentence("This program began as an exercise in techniques for creating and managing game boards.")), ""};
    // Translators: one sentence over three lines of the text box (513 pixels, about 95 Latin
    // letters or 42 full-width characters a line); keep the two line breaks, a line may wrap.
    // "Reversi" is the game's name, as your language writes it. The blank before the comma,
    // the misspelt "oppenent's" and the three blanks between the sentences are the program's
    // own English; write your language as it should be.
    const String Said = Phrase(Sentence("Along the way it turned into a simple version of \"Reversi\" , a two player game "
                                            "where players click on an \nempty cell to convert all contiguous oppenent's pieces "
                                            "between the clicked cell and another \npiece of the player's color in any "
                                            "direction.   All three boards are playable.   Red always plays first."));
    for (size_t From = 0;;) {
        const size_t Break = Said.find('\n', From);
        Lines.push_back(Said.substr(From, Break - From));
        if (Break == String::npos) return Lines;
        From = Break + 1;
    }
}

}  // namespace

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
        // Translators: the window's title; it has no fixed room, the desktop shortens it.
        // "Ludrix" is the program's name: keep it as it is.
        .Caption = Phrase(Sentence("3 Ludrix styles - Reversi")),
        .Color = clBtnFace,
        // A TFont of its own, not braces: GCC 12 would warn that the font may be uninitialized.
        .Font = TFont{.Name = "MS Sans Serif", .Height = -11, .Color = clWindowText},
        .OnActivate = "FormActivate",
        .Controls = {
            // The boards' status lines replace these captions before the window first shows.
            {.Kind = ckLabel, .Name = "Label1", .Left = 96, .Top = 32, .Width = 34, .Height = 13, .Caption = "Board1"},
            {.Kind = ckLabel, .Name = "Label2", .Left = 288, .Top = 32, .Width = 34, .Height = 13, .Caption = "Board2"},
            {.Kind = ckLabel, .Name = "Label3", .Left = 464, .Top = 32, .Width = 34, .Height = 13, .Caption = "Board3"},
            {.Kind = ckStaticText, .Name = "StaticText1", .Left = 0, .Top = 485, .Width = 688, .Height = 20,
             .Caption = Phrase(TForm1::CreditCaption), .TabOrder = 0, .Font = CreditFont, .Align = alBottom,
             .Alignment = taCenter, .Cursor = crHandPoint, .OnClick = "StaticText1Click"},
            {.Kind = ckLabel, .Name = "Label1B", .Left = 96, .Top = 56, .Width = 3, .Height = 13},
            {.Kind = ckButton, .Name = "ResetBtn1", .Left = 80, .Top = 328, .Width = 75, .Height = 25,
             // Translators: the button under the left board that starts it again: 75 pixels
             // wide, 63 of them for the caption, about 11 Latin letters, 5 full-width characters.
             // The page names the three buttons: translate them the same there.
             .Caption = Phrase(Sentence("Reset 1")), .TabOrder = 1, .OnClick = "ResetBtn1Click"},
            {.Kind = ckButton, .Name = "ResetBtn2", .Left = 280, .Top = 328, .Width = 75, .Height = 25,
             // Translators: the same button under the middle board.
             .Caption = Phrase(Sentence("Reset 2")), .TabOrder = 2, .OnClick = "ResetBtn2Click"},
            {.Kind = ckButton, .Name = "ResetBtn3", .Left = 488, .Top = 328, .Width = 75, .Height = 25,
             // Translators: the same button under the right board.
             .Caption = Phrase(Sentence("Reset 3")), .TabOrder = 3, .OnClick = "ResetBtn3Click"},
            {.Kind = ckLabel, .Name = "Label2b", .Left = 296, .Top = 56, .Width = 3, .Height = 13},
            {.Kind = ckLabel, .Name = "Label3B", .Left = 464, .Top = 56, .Width = 3, .Height = 13},
            {.Kind = ckMemo, .Name = "Memo1", .Left = 72, .Top = 368, .Width = 513, .Height = 89, .TabOrder = 4,
             .Color = TColor(0x00DDFFFF),
             .Lines = MemoLines()},
        }};
    return Window;
}

}  // namespace ludrix
