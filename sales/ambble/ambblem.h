#pragma once
// The modification form `ambblem` ("Modifica documento di trasporto") of a stored DDT: the
// shared DDT rows form over the DDT's 200 lines as its body file holds them, the status
// choice, and the commands 0 exit, 1 save (then the reprint and the PDF), 2 to 4 as the rows
// form has them and 5 delete the DDT. The header is the one of the header dialog, which stays
// loaded while this form is shown.

#include "common/fulfilment/ddt_rows.h"

namespace ambble {

class Program;

// `comando` indexes besides those of the rows form.
inline constexpr int comandoEsci = amb::fulfilment::comandoAnnulla;
inline constexpr int comandoSalva = amb::fulfilment::comandoConferma;
inline constexpr int comandoElimina = 5;

class Ambblem : public amb::fulfilment::RigheDdt
{
public:
    explicit Ambblem(Program& program);

    forms::Label etichettaStato{
        *this, "etichettaStato", {120, 6420, 1500, 300}, nullptr, "Status documento"};
    forms::ComboBox Combo2{
        *this, "Combo2", {1680, 6420, 3000, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::Label xx_versione{*this, "xx_versione", {12600, 60, 2100, 255}};

private:
    amb::fulfilment::DatiTrasporto trasporto() const override;
    amb::report::DatiDdt testata(const std::array<std::string, 21>& intestazione) const override;
    std::string numeroDdt() const override;
    void scrivipeso(const std::string& peso) override;
    // The customer the register record names (prices, discounts, e-mail of the rows).
    long clienteRighe() const override { return clienteRegistro_; }
    void torna() override;

    // Before the rows form's activation: the lines of the body file into the hidden grid,
    // with their articles' weights. False when an article cannot be read (said).
    [[nodiscard]] bool caricacorpo();
    // After it: the status of register record `d`.
    void mostrastato(const amb::records::RecDdt& d);
    void comandi(int index);
    void salva();
    void elimina();

    Program& program_;
    long clienteRegistro_ = 0;
};

} // namespace ambble
