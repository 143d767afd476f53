#pragma once
// A form's window description: the form's own settings and one entry a control, read when
// the form is created. Handlers are named; the form binds the names to its methods.

#include <optional>
#include <stdexcept>
#include <vector>

#include "toolkit/library/Colors.h"
#include "toolkit/library/Font.h"
#include "toolkit/library/Types.h"

namespace ludrix {

// A description that names a handler or control the form does not have: the program cannot
// start. The message names the form and what is missing.
class EDescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TComponent;
class TControl;

// The kind of control that a description names: it makes a new control of its own for an
// owner. Each control's header declares its kind (ckLabel in Label.h...), and its source
// defines it, so a new control is known here without a word.
using TControlKind = TControl* (*)(TComponent* AOwner);

// One control of the window. The form sets its name, parent, handler and tab order; the
// control takes the rest itself (TControl::ApplyDescription), each kind what it has.
struct TControlDescription {
    TControlKind Kind = nullptr;
    const char* Name = "";
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    String Caption;
    // The place in the form's tab order; -1: none. Only a control that takes the focus is
    // ever focused by it.
    int TabOrder = -1;
    TColor Color = clDefault;
    // Without one the control takes its form's font.
    std::optional<TFont> Font;
    TAlign Align = alNone;
    TAlignment Alignment = taLeftJustify;
    TCursor Cursor = crDefault;
    std::vector<String> Lines;
    const char* OnClick = nullptr;
};

struct TFormDescription {
    const char* Name = "";
    // Where the desktop puts the window, and the size of its client area.
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    String Caption;
    TColor Color = clBtnFace;
    TFont Font;
    const char* OnActivate = nullptr;
    std::vector<TControlDescription> Controls;
};

}  // namespace ludrix
