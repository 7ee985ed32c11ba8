#pragma once
// The contact-assistance window: three pages (how to reach the service, the call-back
// service, remote assistance) with the buttons that start the assistance-service client.

#include "platform/forms/forms.h"

namespace ambrelo {

class Program;

class Zultass : public forms::Form
{
public:
    explicit Zultass(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame Frame1{*this, "Frame1", {300, 420, 14300, 7400}};
    forms::Frame Frame2{*this, "Frame2", {300, 420, 14300, 7400}};
    forms::Frame Frame3{*this, "Frame3", {300, 420, 14300, 7400}};
    forms::ControlArray<forms::Image> bottoni1{*this, "bottoni1", 12, [](int i) {
                                                   static const int tops[12] = {
                                                       1500, 2520, 3540, 4560, 5520, 2600,
                                                       1560, 3600, 3600, 2600, 1620, 3840};
                                                   return forms::Rect{240, tops[i], 480, 480};
                                               }};
    forms::ControlArray<forms::Label> Label3{*this, "Label3", 20, [](int) {
                                                 return forms::Rect{900, 0, 12000, 255};
                                             }};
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
