/*
 * Keeps pictures and buttons in vectors whose positions callers count from 1, with 0 for a key not
 * found. Each change to the bar's buttons or image list ends in notify(Prop::Items), which tells
 * the host to update. A click passes the bar's own checks, then the button's, toggles a check
 * button and only then reaches ButtonClick.
 */
#include "platform/forms/toolbar.h"

#include <stdexcept>

#include "platform/forms/application.h"
#include "platform/forms/form.h"

namespace forms {

ImageList::ImageList(Form& form, std::string name) : Control(form, std::move(name)) {}

int ImageList::add(const Picture& p, const std::string& key)
{
    // Both vectors grow together, so one index serves a picture and its key: position 3 is
    // pictures_[2] and keys_[2].
    pictures_.push_back(p);
    keys_.push_back(key);
    return count();
}

Picture ImageList::picture(int index) const
{
    if (index < 1 || index > count())
        return {};
    return pictures_[index - 1];
}

int ImageList::indexOf(const std::string& key) const
{
    // An empty key matches nothing, even pictures added without one; of duplicate keys the first
    // wins.
    for (int i = 0; i < count(); ++i)
        if (!key.empty() && keys_[i] == key)
            return i + 1;
    return 0;
}

void ImageList::clear()
{
    pictures_.clear();
    keys_.clear();
}

Toolbar::Toolbar(Form& form, std::string name, Rect rect, Control* container)
    : Control(form, std::move(name), rect, container)
{
}

void Toolbar::setImageList(ImageList* list)
{
    // Only the pointer is kept; the bar does not own the list.
    imageList_ = list;
    notify(Prop::Items);
}

int Toolbar::addButton(const Button& b)
{
    buttons_.push_back(b);
    notify(Prop::Items);
    return buttonCount();
}

int Toolbar::addButton(std::string key, std::string caption, int image, std::string toolTip)
{
    Button b;
    b.key = std::move(key);
    b.caption = std::move(caption);
    b.image = image;
    b.toolTip = std::move(toolTip);
    return addButton(b);
}

const Toolbar::Button& Toolbar::button(int index) const
{
    if (index < 1 || index > buttonCount())
        throw std::out_of_range("Pulsante della barra inesistente: " + std::to_string(index));
    // The reference points into buttons_, so a later addButton may invalidate it.
    return buttons_[index - 1];
}

void Toolbar::setButtonEnabled(int index, bool v)
{
    if (index < 1 || index > buttonCount())
        return;
    buttons_[index - 1].enabled = v;
    notify(Prop::Items);
}

void Toolbar::setButtonVisible(int index, bool v)
{
    if (index < 1 || index > buttonCount())
        return;
    buttons_[index - 1].visible = v;
    notify(Prop::Items);
}

void Toolbar::setButtonPressed(int index, bool v)
{
    if (index < 1 || index > buttonCount())
        return;
    buttons_[index - 1].pressed = v;
    notify(Prop::Items);
}

int Toolbar::indexOf(const std::string& key) const
{
    for (int i = 0; i < buttonCount(); ++i)
        if (!key.empty() && buttons_[i].key == key)
            return i + 1;
    return 0;
}

void Toolbar::userClickButton(int index)
{
    if (index < 1 || index > buttonCount() || !shownOnScreen() || !effectivelyEnabled() ||
        !app().acceptsInput(form()))
        return;
    Button& b = buttons_[index - 1];
    if (!b.enabled || !b.visible || b.style == ButtonStyle::Separator)
        return;
    if (b.style == ButtonStyle::Check) {
        b.pressed = !b.pressed;
        notify(Prop::Items);
    }
    if (ButtonClick) {
        // Handler and key are copied first, since the handler may replace ButtonClick or add
        // buttons, which would leave `b` dangling.
        auto h = ButtonClick;
        std::string key = b.key;
        app().dispatch([&] { h(index, key); });
    }
}

} // namespace forms
