#include "platform/forms/menu.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/form.h"

namespace forms {

Menu::Menu(Form& form, std::string name, std::string caption, Menu* parent)
    : Control(form, std::move(name)), caption_(std::move(caption))
{
    setParentMenu(parent);
}

void Menu::setParentMenu(Menu* parent)
{
    if (parent_)
        parent_->items_.erase(std::remove(parent_->items_.begin(), parent_->items_.end(), this),
                              parent_->items_.end());
    parent_ = parent;
    if (parent_) {
        parent_->items_.push_back(this);
        parent_->notify(Prop::Items);
    }
}

void Menu::setCaption(const std::string& v)
{
    touch();
    if (caption_ == v)
        return;
    caption_ = v;
    notify(Prop::Text);
}

void Menu::setChecked(bool v)
{
    touch();
    if (checked_ == v)
        return;
    checked_ = v;
    notify(Prop::Value);
}

void Menu::setShortcut(const std::string& v)
{
    shortcut_ = v;
    notify(Prop::Style);
}

void Menu::click()
{
    if (!form().visible() || !app().acceptsInput(form()) || isSeparator())
        return;
    for (const Menu* m = this; m; m = m->parent_)
        if (!m->visible() || !m->enabled())
            return;
    raise(Click, &ArrayEvents::Click);
}

void Menu::saveDesign()
{
    Control::saveDesign();
    designCaption_ = caption_;
    designChecked_ = checked_;
}

void Menu::restoreDesign()
{
    Control::restoreDesign();
    caption_ = designCaption_;
    checked_ = designChecked_;
}

}  // namespace forms
