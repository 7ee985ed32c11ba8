/*
 * Builds the ten boxes of the description frame and moves their text to and from a RecDescrizione.
 * The pointers made by `rows` give both directions the same line order, so box i and field `riga`
 * i + 1 stay paired. Showing a record tests its marker first, and reading the boxes back sets it.
 */
#include "masters/ambart/dsagg.h"

#include "platform/vb/strings.h"

#include <array>

namespace ambart {

namespace {

// The pointers lead into `d` itself, so they hold only while that record lives; both callers pass
// a local one.
std::array<std::string*, Dsagg::lines> rows(amb::records::RecDescrizione& d)
{
    return {&d.riga1, &d.riga2, &d.riga3, &d.riga4, &d.riga5,
            &d.riga6, &d.riga7, &d.riga8, &d.riga9, &d.riga10};
}

} // namespace

Dsagg::Dsagg(forms::Form& form)
    : frame(form, "dsagg", {240, 420, 14370, 5160}, nullptr, "Descrizione analitica"),
      didascalia(form, "didascalia", {240, 300, 13800, 255}, &frame,
                 "Descrizioni aggiuntive che verranno riportate nei preventivi e negli altri "
                 "documenti abilitati"),
      voce(
          form, "voce", lines,
          [](int i) {
              return forms::Rect{240, 660 + i * 360, 6300, 315};
          },
          &frame),
      chiudi(form, "bottone14", {12840, 4560, 1320, 375}, &frame, "Chiudi")
{
    for (int i = 0; i < lines; ++i)
        voce[i].setMaxLength(50);
    // Enter moves to the next line; the tenth keeps it.
    voce.KeyPress = [this](int i, int& key) {
        if (key == 13 && i < lines - 1) {
            key = 0;
            voce[i + 1].setFocus();
        }
    };
}

void Dsagg::show(const amb::records::RecDescrizione& d)
{
    // `rows` needs a record it may write through, hence a copy of the const one.
    amb::records::RecDescrizione copy = d;
    const auto texts = rows(copy);
    for (int i = 0; i < lines; ++i)
        voce[i].setText(d.marcatore == amb::records::RecDescrizione::present
                            ? vb::trim(*texts[static_cast<size_t>(i)])
                            : std::string());
}

amb::records::RecDescrizione Dsagg::record() const
{
    amb::records::RecDescrizione d;
    const auto texts = rows(d);
    for (int i = 0; i < lines; ++i)
        *texts[static_cast<size_t>(i)] = vb::left(voce[i].text(), 50);
    // Set even when all ten lines are empty: blank boxes still make a record that counts as
    // present.
    d.marcatore = amb::records::RecDescrizione::present;
    return d;
}

void Dsagg::clear()
{
    for (int i = 0; i < lines; ++i)
        voce[i].setText("");
}

} // namespace ambart
