#pragma once
// Menus: a menu title on the form's bar, or an item under another menu; items may be
// control-array elements (mnuFile(0..n)), and are shown, hidden, enabled and checked at run
// time.

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

class Menu : public Control
{
public:
    // `parent` null: a title on the form's menu bar.
    Menu(Form& form, std::string name, std::string caption = {}, Menu* parent = nullptr);
    ~Menu() override;
    const char* kind() const override { return "Menu"; }
    bool canTakeFocus() const override { return false; }

    Menu* parentMenu() const { return parent_; }
    void setParentMenu(Menu* parent);
    // The items under this menu, in declaration order; the elements of an item array stand
    // together in index order, those loaded at run time included.
    const std::vector<Menu*>& items() const { return items_; }

    const std::string& caption() const { return caption_; }
    // A caption of "-" is a separator.
    void setCaption(const std::string& v);
    bool isSeparator() const { return caption_ == "-"; }
    bool checked() const { return checked_; }
    void setChecked(bool v);
    // Shortcut text as shown ("Ctrl+N", "F5"); empty for none.
    const std::string& shortcut() const { return shortcut_; }
    void setShortcut(const std::string& v);

    // The person chose the item: Click, when it and every menu above it are enabled and
    // visible. A menu with items raises Click when it opens.
    void click() override;

    // An item made under its parent and then given its index moves to its index's place.
    void attachToArray(ArrayEvents* events, int index) override;
    void saveDesign() override;
    void restoreDesign() override;

private:
    Menu* parent_ = nullptr;
    std::vector<Menu*> items_;
    std::string caption_, designCaption_;
    bool checked_ = false, designChecked_ = false;
    std::string shortcut_;
};

} // namespace forms
