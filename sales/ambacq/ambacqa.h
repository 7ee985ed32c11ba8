#pragma once
// The rows window `ambacqa` of the goods receipt: the articles received from the start
// window's supplier, each row at the price of the chosen price list ("Vendita 1" and
// "Vendita 2" with the row's two discounts, "Acquisto" without), posted on "Conferma" as one
// receipt movement per row; a purchase also takes the purchase cost rule on each article.

#include "common/docedit/movement_rows.h"

namespace ambacq {

class Program;

class Ambacqa : public amb::docedit::MovementRows
{
public:
    explicit Ambacqa(Program& program);

    // The price list the rows use, copied from the start window at the set-up.
    int prezzoscelto() const { return prezzo_; }

protected:
    [[nodiscard]] bool impostazione() override;
    double prezzoarticolo(const amb::records::RecArticolo& a) const override;
    bool scontiattivi() const override;
    const char* dataerrata() const override;
    void completa(amb::records::RecMovMag& m, const amb::docedit::RigaDoc& l) const override;
    void completa(amb::archives::MovementChange& change) const override;

private:
    Program& program_;
    int prezzo_ = 2;
};

} // namespace ambacq
