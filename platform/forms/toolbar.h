#pragma once
// The image list (pictures by position and key) and the toolbar whose buttons show them.

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

class ImageList : public Control
{
public:
    ImageList(Form& form, std::string name);
    const char* kind() const override { return "ImageList"; }
    bool canTakeFocus() const override { return false; }
    bool isInvisibleAtRunTime() const override { return true; }

    // Adds a picture; returns its 1-based position.
    int add(const Picture& p, const std::string& key = {});
    int count() const { return static_cast<int>(pictures_.size()); }
    // 1-based; an empty picture outside the list.
    Picture picture(int index) const;
    // Position of the key, or 0.
    int indexOf(const std::string& key) const;
    void clear();

private:
    std::vector<Picture> pictures_;
    std::vector<std::string> keys_;
};

class Toolbar : public Control
{
public:
    enum class ButtonStyle { Default = 0, Check = 1, ButtonGroup = 2, Separator = 3 };
    struct Button
    {
        std::string key;
        std::string caption;
        int image = 0; // 1-based position in the image list, 0 none
        std::string toolTip;
        ButtonStyle style = ButtonStyle::Default;
        bool enabled = true;
        bool visible = true;
        bool pressed = false; // check buttons
    };

    Toolbar(Form& form, std::string name, Rect rect = {}, Control* container = nullptr);
    const char* kind() const override { return "Toolbar"; }
    bool canTakeFocus() const override { return false; }

    ImageList* imageList() const { return imageList_; }
    void setImageList(ImageList* list);
    // Adds a button; returns its 1-based index.
    int addButton(const Button& b);
    int addButton(std::string key, std::string caption, int image = 0, std::string toolTip = {});
    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    // 1-based; throws std::out_of_range outside the bar.
    const Button& button(int index) const;
    void setButtonEnabled(int index, bool v);
    void setButtonVisible(int index, bool v);
    void setButtonPressed(int index, bool v);
    // 1-based index of the key, or 0.
    int indexOf(const std::string& key) const;

    std::function<void(int index, const std::string& key)> ButtonClick;

    // The person clicked a button: a check button toggles; ButtonClick. Nothing happens on a
    // disabled, hidden or separator button, or on a disabled bar.
    void userClickButton(int index);

private:
    ImageList* imageList_ = nullptr;
    std::vector<Button> buttons_;
};

} // namespace forms
