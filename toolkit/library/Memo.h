#pragma once

#include <vector>

#include "toolkit/library/WinControl.h"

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
    void ApplyDescription(const TControlDescription& Entry) override;
    // The most characters it holds: typing or pasting past it inserts only what fits. A
    // line break is one character.
    static constexpr int MaxLength() { return 32767; }
    int AccessibleTextLimit() const override { return MaxLength(); }

protected:
    THandle CreateHandle(THandle ParentHandle) override;
    void ApplyStyle() override;

private:
    std::vector<String> FLines;
};

// The kind a window description names it by.
TControl* ckMemo(TComponent* AOwner);

}  // namespace ludrix
