#pragma once
// What a program draws on a form's own surface, under its controls: filled boxes, outlines,
// lines and texts in twips from the top-left corner of the inner area. The program clears the
// list and draws it again whenever the picture changes; the host paints it.

#include "platform/forms/types.h"

#include <string>

namespace forms {

struct DrawOp
{
    enum class Kind { FilledBox, Box, Line, Text };
    Kind kind = Kind::Line;
    // Two corners or two ends; a text's top-left corner in x1, y1.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color = colorBlack;
    // Outlines and lines: dotted instead of solid.
    bool dotted = false;
    std::string text;
    Font font;
    bool operator==(const DrawOp&) const = default;

    static DrawOp filledBox(double x1, double y1, double x2, double y2, Color c)
    {
        return make(Kind::FilledBox, x1, y1, x2, y2, c, false);
    }
    static DrawOp box(double x1, double y1, double x2, double y2, Color c, bool dotted = false)
    {
        return make(Kind::Box, x1, y1, x2, y2, c, dotted);
    }
    static DrawOp line(double x1, double y1, double x2, double y2, Color c, bool dotted = false)
    {
        return make(Kind::Line, x1, y1, x2, y2, c, dotted);
    }
    static DrawOp textAt(double x, double y, std::string text, Font font, Color c)
    {
        DrawOp op = make(Kind::Text, x, y, 0, 0, c, false);
        op.text = std::move(text);
        op.font = std::move(font);
        return op;
    }

private:
    static DrawOp make(Kind k, double x1, double y1, double x2, double y2, Color c, bool dotted)
    {
        DrawOp op;
        op.kind = k;
        op.x1 = x1;
        op.y1 = y1;
        op.x2 = x2;
        op.y2 = y2;
        op.color = c;
        op.dotted = dotted;
        return op;
    }
};

} // namespace forms
