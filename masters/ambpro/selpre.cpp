/*
 * Lays out the price recalculation panel and converts between its controls and CostingOptions.
 * open fills the controls from program_.costing, and options reads them back without storing them
 * there, so keeping the choices is left to the caller. Control indexes carry meaning: the arro
 * index is the numeric value of the rounding option.
 */
#include "masters/ambpro/selpre.h"

#include "common/archives/rows_file.h"
#include "masters/ambpro/program.h"
#include "platform/vb/numbers.h"

namespace ambpro {

using amb::articles::Arrotondamento;

namespace {

// Box 4 takes the place of box 3, so both give 360 + 3 * 420 = 1620; the constructor hides box 3,
// which would otherwise lie under box 4.
constexpr int checkTop(int i)
{
    return 360 + (i == 4 ? 3 : i) * 420;
}

} // namespace

Selpre::Selpre(forms::Form& form, Program& program)
    : frame(form, "selpre", {240, 420, 14460, 6600}, nullptr, "Ricalcolo prezzi"),
      rica(form, "rica", 5,
           [](int i) {
               // Box 4 is narrower: it ends at 240 + 7140 = 7380, which leaves room for the
               // percentage box at 7500 and its label at 8460.
               return forms::Rect{240, checkTop(i), i == 4 ? 7140 : 9000, 300};
           }),
      pre(form, "pre", 1,
          [](int) {
              return forms::Rect{7500, checkTop(4), 900, 300};
          }),
      percento(form, "percento", {8460, checkTop(4), 600, 255}, &frame, "(%)"),
      arrotondamenti(form, "arrotondamenti", {240, 2280, 1800, 255}, &frame, "Arrotondamenti"),
      arro(form, "arro", 5,
           [](int i) {
               // Maps an option's index to its place from the left: index 3 stands at 2100, index
               // 0 at 3400 and index 4 at 7300.
               static const int order[5] = {1, 2, 3, 0, 4}; // "0,1" stands first
               return forms::Rect{2100 + order[i] * 1300, 2250, order[i] == 4 ? 1900 : 1200, 300};
           }),
      command3d6(form, "command3d6", 4,
                 [](int i) {
                     // Buttons 0 and 1 are hidden below, so the offset counts from button 2: it
                     // stands at 240 and button 3 at 1840.
                     return forms::Rect{240 + (i - 2) * 1600, i == 2 ? 5220 : 5940, 1485, 375};
                 }),
      program_(program)
{
    static const char* const captions[5] = {
        "Aggiorna i prezzi delle materie prime che compongono la scheda prodotti",
        "Aggiorna il prezzo di realizzazione (acquisto) del prodotto finito",
        "Aggiorna il prezzo di vendita 1 del prodotto finito", "",
        "Calcola il prezzo di vendita 2 aumentando il prezzo di vendita 1 del"};
    rica.forEach([&](forms::CheckBox& c) { c.setContainer(&frame); });
    for (int i = 0; i < 5; ++i)
        rica[i].setCaption(captions[i]);
    rica[3].setVisible(false);
    pre.setContainer(&frame);
    pre[0].setMaxLength(15);
    static const char* const rounding[5] = {"1", "10", "100", "0,1", "non arrotondare"};
    arro.forEach([&](forms::OptionButton& o) { o.setContainer(&frame); });
    for (int i = 0; i < 5; ++i)
        arro[i].setCaption(rounding[i]);
    command3d6.setContainer(&frame);
    command3d6[0].setVisible(false);
    command3d6[1].setVisible(false);
    command3d6[2].setCaption("ricalcola");
    command3d6[3].setCaption("chiudi");
    command3d6.forEach([](forms::ImageButton& b) { b.setPressOffset(10); });
}

void Selpre::open(int32_t sheet)
{
    sheet_ = sheet;
    const CostingOptions& o = program_.costing;
    rica[0].setValue(o.refreshComponents ? 1 : 0);
    rica[1].setValue(o.storePurchase ? 1 : 0);
    rica[2].setValue(o.storeSale1 ? 1 : 0);
    rica[4].setValue(o.storeSale2 ? 1 : 0);
    // Needs the enumerators of Arrotondamento to run from 0 to 4 in the order of the captions;
    // options casts the index back the same way.
    arro[static_cast<int>(o.rounding)].setValue(true);
    pre[0].setText("");
    frame.setVisible(true);
    pre[0].setFocus();
}

CostingOptions Selpre::options() const
{
    // Starts from the defaults, so the rounding stays Nessuno if no option button is on.
    CostingOptions o;
    o.refreshComponents = rica[0].value() != 0;
    o.storePurchase = rica[1].value() != 0;
    o.storeSale1 = rica[2].value() != 0;
    o.storeSale2 = rica[4].value() != 0;
    o.raise = amb::archives::valvirgola(pre[0].text());
    for (int i = 0; i < 5; ++i)
        if (arro[i].value())
            o.rounding = static_cast<Arrotondamento>(i);
    return o;
}

} // namespace ambpro
