/*
 * Builds the controls the customer and supplier windows share, wires their buttons and switches
 * the command row between browsing and editing. The frames are built first, because the browsing
 * row places some of its buttons inside them and keeps a reference to them for the copy button.
 * Browsing and editing each set the visibility of all fourteen command buttons, so either can
 * follow the other.
 */
#include "common/masters/party_controls.h"

#include "platform/vb/strings.h"

#include <utility>

namespace amb::masters {

// Members are built in declaration order, so Frame3 must stay declared ahead of Combo1, which
// takes it as its parent.
PartyFrames::PartyFrames(forms::Form& form, int boxes, int labels)
    : xsfondo(form, "xsfondo", {0, 0, 11940, 8550}),
      Frame1(form, "Frame1", {120, 60, 5760, 4650}, nullptr, "Sede legale e dati fiscali"),
      Frame2(form, "Frame2", {6000, 60, 5760, 4650}, nullptr,
             "Sede ammistrativa e dati commerciali"),
      Frame3(form, "Frame3", {120, 4770, 11640, 2040}, nullptr, "Dati contabili"),
      Text2(form, "Text2", boxes), fieldLabel(form, "fieldLabel", labels),
      Combo1(form, "Combo1", {1440, row(0), 3600, 315}, &Frame3,
             forms::ComboBox::Style::DropDownList)
{
}

forms::CheckBox PartyOwnControls::check(PartyCheck which, forms::Rect rect,
                                        forms::Frame& frame) const
{
    struct Check
    {
        const char* name;
        const char* caption;
    };
    // Indexed by the value of PartyCheck, so the rows must keep the enum's order: differ is 1 and
    // takes the second row.
    static constexpr Check checks[] = {
        {"soggiva", "Soggetto titolare di partita iva "},
        {"differ", "Iva non differibile"},
        {"alle", "Riporta il soggetto nello spesometro"},
        {"indeti", "Utilizza l'indirizzo secondario nella stampa etichette"},
        {"postael", "Invia i documenti a mezzo posta elettronica"},
    };
    const Check& c = checks[static_cast<int>(which)];
    // Returned as a temporary, the box is built directly in the member it initialises, with no
    // copy or move.
    return forms::CheckBox(form_, c.name, rect, &frame, c.caption);
}

PartyBrowse::PartyBrowse(forms::Form& form, PartyFrames& frames)
    : cardFrames_(frames), label2(form, "label2", {7320, 6900, 4440, 255}),
      HScroll1(form, "HScroll1", {120, 6900, 7080, 255}),
      Label3(form, "Label3", {120, 7230, 5760, 660}), Lab1(form, "Lab1", {6000, 7230, 5760, 255}),
      nome(form, "nome", {6000, 7500, 4380, 315}),
      b_cerca(form, "b_cerca", {10440, 7500, 630, 315}, nullptr, "cerca"),
      b_lista(form, "b_lista", {11130, 7500, 630, 315}, nullptr, "lista"),
      b_iva(form, "b_iva", 2, forms::downFrom({3600, row(4), 900, 300}, row(1) - row(0)),
            &frames.Frame1),
      b_copia(form, "b_copia", {120, row(1), 1380, 300}, &frames.Frame2, "copia"),
      b_chk(
          form, "b_chk", 2,
          [](int) {
              // Both buttons lie on the same spot, so the index is not used.
              return forms::Rect{5760, row(4), 300, 300};
          },
          &frames.Frame3),
      controll(form, "controll", {6180, row(4) + 45, 5340, 270}, &frames.Frame3),
      bottone(form, "bottone", 14,
              [](int i) {
                  // Buttons 8 and 12 share place 10 (left edge 120 + 10 * 970 = 9820), and 9 and
                  // 13 share place 11, so the two of a pair must not show together.
                  static constexpr int place[14] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 8, 9, 10, 11};
                  return forms::Rect{120 + place[i] * 970, 8010, 955, 375};
              }),
      srtval(form, "srtval", {260, 8040, 11400, 300})
{
}

void PartyBrowse::wireButtons(MasterBrowse& window, std::function<void(int)> check,
                              std::function<void()> toggle)
{
    b_iva[0].setCaption("verifica");
    b_iva[1].setCaption("verifica");
    window.showWhileEditing({&b_copia, &b_iva[0], &b_iva[1]});
    b_iva.Click = std::move(check);
    // Both handlers set the top from the row, 1620 or 1950, so repeated presses do not add up.
    b_iva.MouseDown = [this](int i, int, int, int, int) { b_iva[i].setTop(row(4 + i) + 10); };
    b_iva.MouseUp = [this](int i, int, int, int, int) { b_iva[i].setTop(row(4 + i)); };
    // Name, street, postcode and town.
    b_copia.Click = [this] {
        forms::ControlArray<forms::TextBox>& boxes = cardFrames_.Text2;
        // Boxes 0 to 4 go to 8 to 12, replacing what was there; the telephones from 13 on are left
        // alone.
        for (int i = 0; i < 5; ++i)
            boxes[8 + i].setText(vb::trim(boxes[i].text()));
        boxes[8].setFocus();
    };
    b_chk.Click = [toggle = std::move(toggle)](int) { toggle(); };
}

void PartyBrowse::browsingCommands(bool six, bool seven, bool eleven)
{
    // 8 and 9 stay hidden here, since 12 and 13 now show in their places.
    for (int i = 0; i < 14; ++i)
        bottone[i].setVisible(i != 6 && i != 7 && i != 11 && i != 8 && i != 9);
    bottone[6].setVisible(six);
    bottone[7].setVisible(seven);
    bottone[11].setVisible(eleven);
}

void PartyBrowse::editingCommands(bool confirm)
{
    for (int i = 0; i < 14; ++i)
        bottone[i].setVisible(false);
    if (confirm) {
        bottone[8].setVisible(true);
        bottone[9].setVisible(true);
    }
}

} // namespace amb::masters
