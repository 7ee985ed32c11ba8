/*
 * Keeps a two-way tree of menus: a parent's item list and each item's parent pointer are changed
 * together in setParentMenu, which the constructor, the destructor and attachToArray all go
 * through. Changes are passed on through notify, and a person's choice comes in through click.
 */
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

Menu::~Menu()
{
    setParentMenu(nullptr);
    // Items can outlive their parent menu; clearing their pointer keeps their own destructors from
    // reaching into this one.
    for (Menu* m : items_)
        m->parent_ = nullptr;
}

void Menu::setParentMenu(Menu* parent)
{
    if (parent_) {
        std::erase(parent_->items_, this);
        parent_->notify(Prop::Items);
    }
    parent_ = parent;
    if (!parent_)
        return;
    // Declaration order of the first control of each name, then the array index. Items come
    // mostly in that order already, so the new one moves back only past those it precedes.
    const auto& all = form().controls();
    auto key = [&all](const Menu* m) {
        size_t pos = 0;
        while (pos < all.size() && all[pos]->name() != m->name())
            ++pos;
        return std::pair<size_t, int>(pos, m->index());
    };
    auto& items = parent_->items_;
    const auto own = key(this);
    auto at = items.end();
    // With indexes 0, 1 and 3 in place, a new 2 passes 3 and stops after 1. Equal keys keep their
    // order of arrival.
    while (at != items.begin() && own < key(*(at - 1)))
        --at;
    items.insert(at, this);
    parent_->notify(Prop::Items);
}

void Menu::attachToArray(ArrayEvents* events, int index)
{
    Control::attachToArray(events, index);
    // Setting the same parent again takes the item out and reinserts it, now sorted by its new
    // index.
    if (parent_)
        setParentMenu(parent_);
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
    // The walk starts at the item itself, so one hidden or disabled menu anywhere above silences
    // it.
    for (const Menu* m = this; m; m = m->parent_)
        if (!m->visible() || !m->enabled())
            return;
    app().personPressed(form());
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

} // namespace forms
