#pragma once
// A UI text in DejaVu Sans: its size is in canvas units (the reference resolution's pixels), placed in
// the rect by the alignment and wrapped at the rect's width. Not a raycast target by default, so a
// caption never takes a press from the button or the board under it.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Label final : public Graphic {
public:
    Label() : Graphic(false) {}

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlign Alignment() const { return _alignment; }
    void SetAlignment(TextAlign alignment) { _alignment = alignment; }
    bool WordWrap() const { return _wordWrap; }
    void SetWordWrap(bool wrap) { _wordWrap = wrap; }

    // 0, 1, 2 for left, centre, right and for upper, middle, lower.
    int HorizontalSlot() const { return static_cast<int>(_alignment) % 3; }
    int VerticalSlot() const { return static_cast<int>(_alignment) / 3; }

private:
    std::string _text;
    float _fontSize = 36;
    TextAlign _alignment = TextAlign::MiddleCenter;
    bool _wordWrap = true;
};

}  // namespace engine::ui
