#pragma once
// The contact-assistance window: three pages (how to reach the service, the call-back
// service, remote assistance) with the buttons that start the assistance-service client.

#include "platform/forms/forms.h"

namespace ambrelo {

class Program;

class Zultass : public forms::Form
{
    // Geometry of the pages, inside their frames: the icons at the left, the texts beside them.
    static constexpr int textLeft = 900;
    static constexpr int textWidth = 13140;
    static constexpr int sectionTop(int s) { return 840 + 1260 * s; }
    static constexpr int buttonTop(int i)
    {
        constexpr int tops[12] = {sectionTop(0), sectionTop(1), sectionTop(2), sectionTop(3),
                                  sectionTop(4), 1800,          1140,          2460,
                                  3060,          2460,          1860,          4560};
        return tops[i];
    }
    static constexpr forms::Rect label3Rect(int i)
    {
        if (i == 0)
            return {240, 300, 13800, 450};
        if (i <= 10) {
            const int top = sectionTop((i - 1) / 2);
            return i % 2 ? forms::Rect{textLeft, top, textWidth, 255}
                         : forms::Rect{textLeft, top + 285, textWidth, 900};
        }
        if (i == 18)
            return {textLeft, 2940, 5000, 255};
        if (i == 19)
            return {textLeft, 3540, 5000, 255};
        return {textLeft, 0, 1000, 255};
    }
    // Top, left and height of each text of pages 2 and 3; texts beside an icon start at its
    // right.
    struct PageText
    {
        int top, left, height;
    };
    static constexpr PageText page2Tops[9] = {{300, 240, 450},  {800, 240, 255},
                                              {1140, textLeft, 450}, {1800, textLeft, 450},
                                              {2460, textLeft, 450}, {3300, 240, 255},
                                              {3600, 240, 255},  {3960, 240, 450},
                                              {4500, 240, 450}};
    static constexpr PageText page3Tops[11] = {
        {300, 240, 650},  {1000, 240, 450},  {1500, 240, 255},      {1860, textLeft, 450},
        {2460, textLeft, 450}, {3060, textLeft, 450}, {3900, 240, 255}, {4200, 240, 255},
        {4680, textLeft, 255}, {5220, 240, 255}, {5580, 240, 450}};
    template <size_t N>
    static constexpr forms::Rect pageRect(const PageText (&texts)[N], int i)
    {
        const PageText t = texts[i];
        return {t.left, t.top, 14040 - t.left, t.height};
    }

public:
    explicit Zultass(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame Frame1{*this, "Frame1", {300, 420, 14300, 7400}};
    forms::Frame Frame2{*this, "Frame2", {300, 420, 14300, 7400}};
    forms::Frame Frame3{*this, "Frame3", {300, 420, 14300, 7400}};
    // The icon buttons, each on its page: 0 to 4 on page 1, 5 to 7 on page 2, 8 to 11 on page 3.
    forms::ControlArray<forms::Image> bottoni1{
        *this, "bottoni1", 12, [](int i) { return forms::Rect{240, buttonTop(i), 480, 480}; }};
    // Page 1: 0 the opening paragraph, then heading and paragraph of each section (1 and 2 for
    // button 0 ... 9 and 10 for button 4). 18 and 19 the two mailbox links of pages 2 and 3;
    // 11 to 17 have no text and stay hidden.
    forms::ControlArray<forms::Label> Label3{*this, "Label3", 20, [](int i) { return label3Rect(i); }};
    // Page 2 and page 3 texts, from the top.
    forms::ControlArray<forms::Label> Label1{
        *this, "Label1", 9, [](int i) { return pageRect(page2Tops, i); }, &Frame2};
    forms::ControlArray<forms::Label> Label4{
        *this, "Label4", 11, [](int i) { return pageRect(page3Tops, i); }, &Frame3};
    forms::ImageButton bottone{*this, "bottone", {13560, 8010, 1155, 375}, nullptr, "Esci"};
    forms::Label xx_versione{*this, "xx_versione", {13740, 60, 975, 255}, nullptr, "Dez. U.15.1"};

    void bottoni1_Click(int index);
    void Label3_Click(int index);

private:
    void Form_Load();
    void startClient(const std::string& program);

    Program& program_;
};

} // namespace ambrelo
