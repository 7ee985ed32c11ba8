#pragma once
// The mail-sender program's window "Ambrelo Mail": the fields of the message read from the
// command line, one box each, the status line `msg`, and the buttons "Chiudi" and "Ok" ("Ok"
// shown once a send has failed). What is sent is read back from the boxes.

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace ambmail {

class FrmMain : public forms::Form
{
public:
    explicit FrmMain(forms::Application& app);

    forms::Label Label1{*this, "Label1", {120, 150, 1200, 255}, nullptr, "server"};
    forms::TextBox txtServer{*this, "txtServer", {1380, 120, 3600, 315}};
    forms::Label Label2{*this, "Label2", {120, 510, 1200, 255}, nullptr, "from"};
    forms::TextBox txtFrom{*this, "txtFrom", {1380, 480, 3600, 315}};
    forms::Label Label3{*this, "Label3", {120, 870, 1200, 255}, nullptr, "fromname"};
    forms::TextBox txtFromName{*this, "txtFromName", {1380, 840, 3600, 315}};
    forms::Label Label4{*this, "Label4", {120, 1230, 1200, 255}, nullptr, "to"};
    forms::TextBox txtTo{*this, "txtTo", {1380, 1200, 3600, 315}};
    forms::Label Label5{*this, "Label5", {120, 1590, 1200, 255}, nullptr, "to name"};
    forms::TextBox txtToName{*this, "txtToName", {1380, 1560, 3600, 315}};
    forms::Label Label6{*this, "Label6", {120, 1950, 1200, 255}, nullptr, "oggetto"};
    forms::TextBox txtSubject{*this, "txtSubject", {1380, 1920, 3600, 315}};
    forms::Label Label7{*this, "Label7", {120, 2310, 1200, 255}, nullptr, "attach"};
    forms::TextBox txtAttach{*this, "txtAttach", {1380, 2280, 3600, 315}};
    forms::Label Label8{*this, "Label8", {5160, 150, 1200, 255}, nullptr, "username"};
    forms::TextBox txtUserName{*this, "txtUserName", {6420, 120, 2400, 315}};
    forms::Label Label9{*this, "Label9", {5160, 510, 1200, 255}, nullptr, "password"};
    forms::TextBox txtPassword{*this, "txtPassword", {6420, 480, 2400, 315}};
    forms::Label Label10{*this, "Label10", {5160, 870, 1200, 255}, nullptr, "porta"};
    forms::TextBox txtporta{*this, "txtporta", {6420, 840, 900, 315}};
    forms::CheckBox ricevuta{*this, "ricevuta", {5160, 1230, 3660, 255}, nullptr,
                             "conferma di lettura"};
    forms::CheckBox priorita{*this, "priorita", {5160, 1590, 3660, 255}, nullptr, "alta priorità"};
    forms::TextBox txtMsg{*this, "txtMsg", {120, 2700, 8700, 2400}};
    // Narrower than the boxes above so that a wrapped cause stays clear of "Ok" below it.
    forms::Label msg{*this, "msg", {120, 5220, 5700, 495}};
    forms::Label versione{*this, "versione", {7440, 5220, 1380, 255}, nullptr, "Versione 2.0"};
    forms::CommandButton Command1{*this, "Command1", {7440, 5580, 1380, 375}, nullptr, "Chiudi"};
    forms::CommandButton Command2{*this, "Command2", {5940, 5580, 1380, 375}, nullptr, "Ok"};
};

} // namespace ambmail
