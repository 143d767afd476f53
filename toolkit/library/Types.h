#pragma once
// Small value types shared by every control of the class library.

#include <functional>
#include <string>

namespace ludrix {

using String = std::string;

struct TPoint {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(TPoint, TPoint) = default;
};

// Right and bottom edges are exclusive, as everywhere in the library.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool Contains(TPoint P) const { return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(int X, int Y) { return {X, Y}; }
constexpr TRect Rect(int Left, int Top, int Right, int Bottom) { return {Left, Top, Right, Bottom}; }

class TObject {
public:
    virtual ~TObject() = default;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Keys and buttons held while an input event happened.
struct TShiftState {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    bool Left = false;
    bool Right = false;
    bool Middle = false;
    bool Double = false;
};

// The keys that controls and forms of the library act on; every other key is vkOther. A
// digit or a letter is its character: '0' to '9', 'A' to 'Z' (Key0 and KeyA count from them).
enum TVirtualKey {
    vkOther, vkPrior, vkNext, vkEnd, vkHome, vkLeft, vkUp, vkRight, vkDown,
    vkTab, vkReturn, vkSpace, vkEscape, vkF1,
    vk0 = '0', vk9 = '9', vkA = 'A', vkZ = 'Z',
};
constexpr TVirtualKey Key0(int Digit) { return TVirtualKey(vk0 + Digit); }
constexpr TVirtualKey KeyA(int Letter) { return TVirtualKey(vkA + Letter); }

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TAccessibleNameEvent = std::function<String(TObject* Sender)>;
// What a client is told of a cell of a table, by its column and row.
using TAccessibleCellNameEvent = std::function<String(TObject* Sender, int ACol, int ARow)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// What an assistive client is told a control is.
enum TAccessibleRole {
    arNone,    // nothing: a graphic control that is not told at all
    arPane,    // a window that holds others
    arText,    // a line of text to read
    arLink,    // a text that opens something when clicked
    arButton,  // something to press
    arTable,   // a table of cells
};

// What a client is told of a control's state besides what its window knows.
struct TAccessibleState {
    bool Focusable = false;
    bool Focused = false;
    bool Selectable = false;
    bool Selected = false;
};

// Only what the window needs: a control kept along its parent's bottom edge.
enum TAlign { alNone, alBottom };
enum TAlignment { taLeftJustify, taCenter };
enum TCursor { crDefault, crHandPoint };

// An opaque reference to a control's window on the screen, for requests made on its behalf.
struct TNativeWindow;
using THandle = TNativeWindow*;

// What a canvas paints on; the library's own.
struct TPaintDevice;

}  // namespace ludrix
