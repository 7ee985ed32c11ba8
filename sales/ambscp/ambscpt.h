#pragma once
// The services table window `ambscpt` ("Tabella prestazioni"): the company's 100 services, six
// at a time, each a reference, a description and three default amounts; insert, delete, store
// into `ambrelo.tpr` the services changed, over the table as it is then.

#include "common/archives/services_table.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace ambscp {

class Program;

inline constexpr int righeTabella = 6;
// The commands of `comando`: close, store and close, insert, delete.
inline constexpr int comandoChiudi = 0;
inline constexpr int comandoMemorizza = 1;
inline constexpr int comandoInserisci = 2;
inline constexpr int comandoElimina = 3;

class Ambscpt : public forms::Form
{
public:
    explicit Ambscpt(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame Frame1{*this, "Frame1", {120, 60, 14070, 6360}, nullptr, "Dettaglio prestazioni"};
    forms::ControlArray<forms::Label> Label1{
        *this, "Label1", {{240, 300, 3000, 255}, {3360, 300, 7200, 255}, {10680, 300, 3000, 255}}};
    forms::ControlArray<forms::TextBox> artic{*this, "artic", righeTabella, [](int r) {
                                                  return forms::Rect{240, 600 + r * 960, 3000, 315};
                                              }};
    forms::ControlArray<forms::TextBox> ds{*this, "ds", righeTabella, [](int r) {
                                               return forms::Rect{3360, 600 + r * 960, 7200, 855};
                                           }};
    forms::ControlArray<forms::Label> Label2{*this, "Label2", 3 * righeTabella, [](int i) {
                                                 return forms::Rect{10680, 630 + (i / 3) * 960 +
                                                                               (i % 3) * 285,
                                                                    1300, 255};
                                             }};
    forms::ControlArray<forms::TextBox> antic{*this, "antic", righeTabella, [](int r) {
                                                  return forms::Rect{12060, 600 + r * 960, 1500, 285};
                                              }};
    forms::ControlArray<forms::TextBox> spese{*this, "spese", righeTabella, [](int r) {
                                                  return forms::Rect{12060, 885 + r * 960, 1500, 285};
                                              }};
    forms::ControlArray<forms::TextBox> prezzo{
        *this, "prezzo", righeTabella,
        [](int r) { return forms::Rect{12060, 1170 + r * 960, 1500, 285}; }};
    forms::VScrollBar VScroll1{*this, "VScroll1", {14280, 60, 255, 6360}};
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", 4, [](int i) {
            static constexpr int left[4] = {13440, 11880, 120, 1680};
            return forms::Rect{left[i], 8010, i == 0 ? 1245 : 1485, 375};
        }};

    // The table as the window holds it: services 1 .. 100 at 0 .. 99.
    const amb::archives::TabellaServizi& tabella() const { return tabella_.tabella(); }
    int rigacorrente() const { return riga_; }

private:
    void Form_Load();
    void Form_Activate();
    void pulisciprestazioni();
    void caricaprestazioni();
    bool scriviprestazioni();
    void mostrarighe();
    amb::archives::Servizio& servizio(int r);
    void comando_Click(int index);

    Program& program_;
    // The table as edited, which the store puts over the file as it is then.
    amb::archives::ServiziInModifica tabella_;
    int riga_ = 0;
};

} // namespace ambscp
