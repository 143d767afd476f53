#pragma once

#include <vector>

#include "toolkit/WinControl.h"

namespace ludrix {

// An editable box of text that wraps at its width, shows no scroll bars and hands Tab on
// to the next control. It holds at most MaxLength characters.
class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* AOwner);
    const char* ClassName() const override { return "TMemo"; }
    bool HasNativeInput() const override { return true; }

    // The text as the user sees it now, one entry a line.
    std::vector<String> Lines() const;
    void SetLines(const std::vector<String>& Value);
    // The most characters it holds: typing or pasting past it inserts only what fits. A
    // line break is one character.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value) { FMaxLength = Value; }
    int AccessibleTextLimit() const override { return MaxLength(); }

protected:
    THandle CreateHandle(THandle ParentHandle) override;
    void ApplyStyle() override;

private:
    std::vector<String> FLines;
    int FMaxLength = 32767;
};

}  // namespace ludrix
