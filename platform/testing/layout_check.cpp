#include "platform/testing/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

namespace ambtest {

namespace {

// Room the host's widgets take besides their text, in twips: the box or circle of a check or
// option button and the gap after it, the margins of a push button, the indent of a frame's
// title on both sides, the margins of a grid's heading.
constexpr int indicatorTwips = 285;
constexpr int buttonMarginTwips = 180;
constexpr int frameTitleMarginTwips = 240;
constexpr int headingMarginTwips = 120;
// What a grid's border takes of its width.
constexpr int gridBorderTwips = 60;

bool contains(const forms::Rect& outer, const forms::Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// A plain picture (not a button) under a control that lies wholly on it is that control's
// backdrop, as a toolbar strip is for its buttons.
bool backdropOf(const forms::Control& picture, const forms::Control& c)
{
    return std::string_view(picture.kind()) == "Image" &&
           contains(rectOnForm(picture), rectOnForm(c));
}

// A text box lying wholly on a grid is the grid's cell editor, laid over the cell it edits.
bool cellEditorOf(const forms::Control& grid, const forms::Control& c)
{
    return std::string_view(grid.kind()) == "FlexGrid" && std::string_view(c.kind()) == "TextBox" &&
           contains(rectOnForm(grid), rectOnForm(c));
}

bool overlap(const forms::Rect& a, const forms::Rect& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

std::string nameOf(const forms::Control& c)
{
    return c.index() >= 0 ? c.name() + "(" + std::to_string(c.index()) + ")" : c.name();
}

// The caption a control shows and how its widget shows it; false when the control shows no
// caption of its own.
struct CaptionRoom
{
    std::string caption;
    forms::Font font;
    int width = 0;
    int height = 0;
    bool wrap = false;
};

bool captionRoom(const forms::Control& c, CaptionRoom& room)
{
    room.font = c.font();
    room.width = c.width();
    room.height = c.height();
    if (auto* l = dynamic_cast<const forms::Label*>(&c)) {
        room.caption = l->caption();
        // As the host shows it: wrapped at blanks, unless it sizes itself without WordWrap.
        room.wrap = !l->autoSize() || l->wordWrap();
    } else if (auto* b = dynamic_cast<const forms::CheckBox*>(&c)) {
        room.caption = b->caption();
        room.width -= indicatorTwips;
    } else if (auto* o = dynamic_cast<const forms::OptionButton*>(&c)) {
        room.caption = o->caption();
        room.width -= indicatorTwips;
    } else if (auto* p = dynamic_cast<const forms::CommandButton*>(&c)) {
        if (!p->picture().path.empty())
            return false;
        room.caption = p->caption();
        room.width -= buttonMarginTwips;
    } else if (auto* i = dynamic_cast<const forms::ImageButton*>(&c)) {
        // Without a picture the host shows a flat face with the caption.
        if (!i->picture().path.empty())
            return false;
        room.caption = i->caption();
        room.font = i->flatCaptionFont();
        room.width = i->flatTextWidth();
        room.height = i->flatTextHeight();
        room.wrap = true;
    } else if (auto* f = dynamic_cast<const forms::Frame*>(&c)) {
        room.caption = f->caption();
        room.width -= frameTitleMarginTwips;
    } else {
        return false;
    }
    return true;
}

void gridFaults(const forms::FlexGrid& g, std::vector<std::string>& faults)
{
    if (g.fixedRows() < 1)
        return;
    int shownWidth = 0;
    int lastShown = -1;
    for (int c = 0; c < g.cols(); ++c) {
        if (g.colHidden(c))
            continue;
        const int w = g.colWidth(c) >= 0 ? g.colWidth(c) : g.defaultColWidth();
        if (w <= 0)
            continue;
        shownWidth += w;
        lastShown = c;
        if (c < g.fixedCols())
            continue;
        const std::string& heading = g.textMatrix(0, c);
        if (heading.empty())
            faults.push_back(nameOf(g) + " column " + std::to_string(c) + " has no heading");
        else if (!forms::captionFits(g.font(), heading, w - headingMarginTwips,
                                     std::numeric_limits<int>::max(), false))
            faults.push_back(nameOf(g) + " column " + std::to_string(c) + " cuts its heading");
    }
    if (lastShown >= 0 && shownWidth > g.width() - gridBorderTwips)
        faults.push_back(nameOf(g) + " cuts column " + std::to_string(lastShown));
}

// The colour a control's area shows where the control paints no background of its own, as
// the Qt host draws it: a picture box's and a coloured frame's own colour, else that of the
// container under them, at the end the window's.
forms::Color groundOf(const forms::Form& form, const forms::Control* container)
{
    for (const forms::Control* c = container; c; c = c->container()) {
        if (std::string_view(c->kind()) == "PictureBox")
            return c->backColor();
        if (std::string_view(c->kind()) == "Frame" && c->backColor() != forms::colorButtonFace)
            return c->backColor();
    }
    return form.backColor();
}

// A transparent caption over a shown picture has the picture behind it: its colours are the
// picture's, which the check cannot know.
bool overPicture(const forms::Form& form, const forms::Control& c)
{
    for (const forms::Control* other : form.controls())
        if (other != &c && std::string_view(other->kind()) == "Image" &&
            !static_cast<const forms::Image*>(other)->picture().path.empty() &&
            other->shownOnScreen() && contains(rectOnForm(*other), rectOnForm(c)))
            return true;
    return false;
}

bool blank(const std::string& caption)
{
    return caption.find_first_not_of(' ') == std::string::npos;
}

// The caption's text colour and the colour behind it: check and option buttons paint their own
// background, labels too unless transparent. False for a control without a caption to read.
bool captionColours(const forms::Form& form, const forms::Control& c, forms::Color& text,
                    forms::Color& ground)
{
    text = c.foreColor();
    ground = c.backColor();
    if (auto* l = dynamic_cast<const forms::Label*>(&c)) {
        if (blank(l->caption()))
            return false;
        if (!l->transparent())
            return true;
    } else if (auto* b = dynamic_cast<const forms::CheckBox*>(&c)) {
        return !blank(b->caption());
    } else if (auto* o = dynamic_cast<const forms::OptionButton*>(&c)) {
        return !blank(o->caption());
    } else {
        return false;
    }
    if (overPicture(form, c))
        return false;
    ground = groundOf(form, c.container());
    return true;
}

} // namespace

double relativeLuminance(forms::Color c)
{
    auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(forms::redOf(c)) + 0.7152 * linear(forms::greenOf(c)) +
           0.0722 * linear(forms::blueOf(c));
}

double contrastRatio(forms::Color a, forms::Color b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

forms::Rect rectOnForm(const forms::Control& c)
{
    forms::Rect r = c.rect();
    for (const forms::Control* up = c.container(); up; up = up->container()) {
        r.left += up->left();
        r.top += up->top();
    }
    return r;
}

std::vector<std::string> captionsBefore(const forms::Form& form, const forms::Control& c)
{
    const forms::Rect box = rectOnForm(c);
    auto onRow = [&box](const forms::Rect& r) {
        return r.left + r.width <= box.left && r.top < box.top + box.height &&
               box.top < r.top + r.height;
    };
    // Only the labels after the nearest other control on the row are the box's own.
    int from = 0;
    for (const forms::Control* other : form.controls())
        if (other != &c && !dynamic_cast<const forms::Label*>(other) && !other->isContainer() &&
            other->shownOnScreen() && !other->isInvisibleAtRunTime() &&
            onRow(rectOnForm(*other)))
            from = std::max(from, rectOnForm(*other).left + rectOnForm(*other).width);
    std::vector<std::pair<int, std::string>> found;
    for (const forms::Control* other : form.controls()) {
        auto* label = dynamic_cast<const forms::Label*>(other);
        if (!label || !label->shownOnScreen() || label->caption().empty())
            continue;
        const forms::Rect r = rectOnForm(*label);
        if (onRow(r) && r.left >= from)
            found.emplace_back(r.left, label->caption());
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> captions;
    for (auto& [left, caption] : found)
        captions.push_back(std::move(caption));
    return captions;
}

std::string headingOver(const forms::Form& form, const forms::Control& c)
{
    const forms::Rect box = rectOnForm(c);
    std::string heading;
    int nearest = 0;
    bool any = false;
    for (const forms::Control* other : form.controls()) {
        auto* label = dynamic_cast<const forms::Label*>(other);
        if (!label || !label->shownOnScreen() || label->caption().empty())
            continue;
        const forms::Rect r = rectOnForm(*label);
        const int bottom = r.top + r.height;
        if (bottom <= box.top && r.left < box.left + box.width && box.left < r.left + r.width &&
            (!any || bottom > nearest)) {
            heading = label->caption();
            nearest = bottom;
            any = true;
        }
    }
    return heading;
}

std::vector<std::string> layoutFaults(const forms::Form& form, const LayoutExceptions& exceptions)
{
    auto exempt = [&](const forms::Control& c) {
        return std::find(exceptions.outsideByDesign.begin(), exceptions.outsideByDesign.end(),
                         nameOf(c)) != exceptions.outsideByDesign.end() ||
               std::find(exceptions.outsideByDesign.begin(), exceptions.outsideByDesign.end(),
                         c.name()) != exceptions.outsideByDesign.end();
    };
    std::vector<const forms::Control*> shown;
    for (const forms::Control* c : form.controls())
        if (c->shownOnScreen() && !c->isInvisibleAtRunTime() && c->name() != "xsfondo" &&
            !exempt(*c))
            shown.push_back(c);

    const forms::Size inner = form.shownInnerSize();
    std::vector<std::string> faults;
    for (const forms::Control* c : shown) {
        const forms::Rect r = c->rect();
        if (const forms::Control* frame = c->container();
            frame && (r.left < 0 || r.top < 0 || r.left + r.width > frame->width() ||
                      r.top + r.height > frame->height()))
            faults.push_back(nameOf(*c) + " leaves " + frame->name());
        const forms::Rect a = rectOnForm(*c);
        if (a.left < 0 || a.top < 0 || a.left + a.width > inner.width ||
            a.top + a.height > inner.height)
            faults.push_back(nameOf(*c) + " leaves the window");
        CaptionRoom room;
        if (captionRoom(*c, room) &&
            !forms::captionFits(room.font, room.caption, room.width, room.height, room.wrap))
            faults.push_back(nameOf(*c) + " cuts its caption \"" + room.caption + "\"");
        if (auto* g = dynamic_cast<const forms::FlexGrid*>(c))
            gridFaults(*g, faults);
        // A disabled caption is drawn in the host's own grey, not in its colours.
        forms::Color text = 0;
        forms::Color ground = 0;
        if (c->enabled() && captionColours(form, *c, text, ground) &&
            contrastRatio(text, ground) < minimumContrast) {
            char ratio[16];
            std::snprintf(ratio, sizeof ratio, "%.2f", contrastRatio(text, ground));
            faults.push_back(nameOf(*c) + " shows its caption at a contrast of " + ratio + ":1");
        }
    }
    // A box takes at most what the record field it is stored in holds, shown now or not.
    for (const forms::Control* c : form.controls()) {
        const auto* box = dynamic_cast<const forms::TextBox*>(c);
        if (!box || box->storedWidth() == 0 ||
            (box->maxLength() > 0 && box->maxLength() <= box->storedWidth()))
            continue;
        faults.push_back(nameOf(*box) + " takes " +
                         (box->maxLength() == 0 ? std::string("any number of")
                                                : std::to_string(box->maxLength())) +
                         " characters, its record field holds " +
                         std::to_string(box->storedWidth()));
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            // A frame encloses what stands on it.
            if (shown[i]->isContainer() || shown[j]->isContainer() ||
                backdropOf(*shown[i], *shown[j]) || backdropOf(*shown[j], *shown[i]) ||
                cellEditorOf(*shown[i], *shown[j]) || cellEditorOf(*shown[j], *shown[i]))
                continue;
            if (overlap(rectOnForm(*shown[i]), rectOnForm(*shown[j])))
                faults.push_back(nameOf(*shown[i]) + " covers " + nameOf(*shown[j]));
        }
    return faults;
}

} // namespace ambtest
