/*
 * Maps each box of the form, given as a panel number and a box index, to the piece of an F24
 * record that holds its text. The private `box` function is the single table behind this:
 * `campoBox` returns its position and `lunghezzaBox` its typing limit, so both agree on which
 * boxes exist. A caller takes the `PostoCampo` and reads or writes the record through it. The
 * remaining functions classify the one-character boxes, normalise what they accept and complete
 * file names. Nothing here keeps state between calls.
 */
#include "tax/ambkf24/f24_boxes.h"

#include "platform/vb/records.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace ambkf24 {

using amb::records::RecF24;
using amb::records::slotF24;

RecF24 recordVuoto()
{
    return vb::decodeRecord<RecF24>(std::string(RecF24::length, '\0'));
}

// Control characters become spaces before the trim, so a field still filled with NULs reads as
// empty text. Those inside the text are replaced one for one, not removed.
std::string puliscicampo(std::string_view text)
{
    // The cast to unsigned char in the loop matters: where char is signed, accented letters are
    // negative and would otherwise pass the test for being below 32.
    std::string s(text);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    return vb::trim(s);
}

// The piece exactly as stored, padding and control characters included; `get` is the cleaned form.
std::string PostoCampo::raw(const RecF24& record) const
{
    return vb::mid(record.*campo, start, width);
}

std::string PostoCampo::get(const RecF24& record) const
{
    return puliscicampo(raw(record));
}

// Rewrites only `width` characters from the 1-based `start`. Longer text is cut and shorter text
// padded, so the pieces after it, which may belong to other boxes of the same row, keep their
// positions.
void PostoCampo::put(RecF24& record, std::string_view text) const
{
    std::string& f = record.*campo;
    f = vb::left(f, start - 1) + vb::padRight(vb::left(vb::trim(text), width), width) +
        vb::mid(f, start + width);
}

namespace {

using Campo = std::string RecF24::*;

// A box of a row: the field, the row, the piece of the slot and the box's own limit.
struct Colonna
{
    Campo campo;
    int limite;
    int da = 1;
    int larghezza = slotF24;
};

// Rows lie one after another in the field, `slotF24` characters each. With r = 2 and da = 8 the
// piece starts at 2 * slotF24 + 8.
std::optional<PostoCampo> riga(const Colonna& c, int r)
{
    return PostoCampo{c.campo, slotF24 * r + c.da, c.larghezza};
}

struct Box
{
    // Empty when the index has no field in the record.
    std::optional<PostoCampo> posto;
    int limite = 0; // 0: no limit of its own
};

Box intero(Campo campo, int width, int limite = 0)
{
    return {PostoCampo{campo, 1, width}, limite};
}

// Boxes are numbered row by row. In the Inps table, with 9 per row, index 17 gives row 1, column
// 8: the credit of the second row. Indexes past the last row give an empty Box; a negative index
// is not handled.
Box inRiga(const Colonna* colonne, int perRiga, int righe, int index)
{
    if (index / perRiga >= righe)
        return {};
    const Colonna& c = colonne[index % perRiga];
    return {riga(c, index / perRiga), c.limite};
}

// The period boxes of a row: month from, year from, month to, year to.
#define PERIODO(f)                                                                                 \
    Colonna{f, 2, 1, 2}, Colonna{f, 4, 4, 4}, Colonna{f, 2, 8, 2}, Colonna { f, 4, 11, 4 }

Box box(int quadro, int index)
{
    switch (quadro) {
    case Intestazione: {
        static constexpr Campo f[] = {&RecF24::banca, &RecF24::agenzia, &RecF24::provagenzia};
        static constexpr int w[] = {60, 60, 2};
        return index < 3 ? intero(f[index], w[index]) : Box{};
    }
    // The three arrays run parallel in box order: field, stored width, typing limit. A new box
    // needs an entry at the same place in each.
    case Contribuente: {
        static constexpr Campo f[] = {&RecF24::codicefiscale,
                                      &RecF24::annodiverso,
                                      &RecF24::cognome,
                                      &RecF24::nome,
                                      &RecF24::datanascita,
                                      &RecF24::sesso,
                                      &RecF24::comunenascita,
                                      &RecF24::provnascita,
                                      &RecF24::comune,
                                      &RecF24::prov,
                                      &RecF24::indirizzo,
                                      &RecF24::codicefiscalecoobbligato,
                                      &RecF24::codiceidentificativo};
        static constexpr int w[] = {16, 60, 60, 60, 10, 1, 60, 2, 60, 2, 60, 16, 16};
        static constexpr int m[] = {16, 1, 60, 30, 8, 1, 50, 2, 50, 2, 50, 16, 5};
        return index < 13 ? intero(f[index], w[index], m[index]) : Box{};
    }
    case Erario: {
        static const Colonna c[] = {{&RecF24::erariotributo, 10},
                                    {&RecF24::erariorateazione, 10},
                                    {&RecF24::erarioanno, 4},
                                    {&RecF24::erariodebito, 12},
                                    {&RecF24::erariocredito, 12}};
        // Boxes 30 and 31 come after the 6 rows of 5, so they must be picked out before `inRiga`,
        // which would return an empty Box for them.
        if (index == 30)
            return intero(&RecF24::codiceufficio, 5, 10);
        if (index == 31)
            return intero(&RecF24::codiceatto, 20, 25);
        return inRiga(c, 5, 6, index);
    }
    case Inps: {
        // The four period boxes share one slot, at characters 1-2, 4-7, 8-9 and 11-14. Characters
        // 3 and 10 belong to no box, and `put` leaves them as they are.
        static const Colonna c[] = {{&RecF24::inpssede, 4},
                                    {&RecF24::inpscausale, 4},
                                    {&RecF24::inpsmatricola, 25},
                                    PERIODO(&RecF24::inpsperiodo),
                                    {&RecF24::inpsdebito, 12},
                                    {&RecF24::inpscredito, 12}};
        return inRiga(c, 9, 4, index);
    }
    case Regioni: {
        static const Colonna c[] = {{&RecF24::regionecodice, 4},    {&RecF24::regionetributo, 10},
                                    {&RecF24::regionerateazione, 4}, {&RecF24::regioneanno, 4},
                                    {&RecF24::regionedebito, 12},   {&RecF24::regionecredito, 12}};
        return inRiga(c, 6, 4, index);
    }
    case Imu: {
        static const Colonna c[] = {{&RecF24::imuente, 8},
                                    {&RecF24::imucontrassegni, 1, 1, 1},
                                    {&RecF24::imucontrassegni, 1, 2, 1},
                                    {&RecF24::imucontrassegni, 1, 3, 1},
                                    {&RecF24::imucontrassegni, 1, 4, 1},
                                    {&RecF24::imucontrassegni, 2, 5, 2},
                                    {&RecF24::imutributo, 8},
                                    {&RecF24::imurateazione, 8},
                                    {&RecF24::imuanno, 4},
                                    {&RecF24::imudebito, 12},
                                    {&RecF24::imucredito, 12}};
        // The grid ends at index 43. Of the later indexes only 44 and 48 have a field; 45 to 47
        // fall through to an empty Box.
        if (index == 44)
            return intero(&RecF24::imudetrazione, 80, 12);
        if (index == 48)
            return intero(&RecF24::idoperazione, 20, 20);
        return inRiga(c, 11, 4, index);
    }
    case Inail: {
        static const Colonna inail[] = {{&RecF24::inailsede, 6},   {&RecF24::inailditta, 15},
                                        {&RecF24::inailcc, 2},     {&RecF24::inailriferimento, 8},
                                        {&RecF24::inailcausale, 2}, {&RecF24::inaildebito, 12},
                                        {&RecF24::inailcredito, 12}};
        static const Colonna enti[] = {{&RecF24::entesede, 6},
                                       {&RecF24::entecausale, 6},
                                       {&RecF24::enteposizione, 15},
                                       PERIODO(&RecF24::enteperiodo),
                                       {&RecF24::entedebito, 12},
                                       {&RecF24::entecredito, 12}};
        if (index < 21)
            return inRiga(inail, 7, 3, index);
        if (index == 24)
            return intero(&RecF24::entecodice, 20, 6);
        // The second grid starts at 25, hence the subtraction: index 37 becomes 12, which is row
        // 1, column 3, the starting month of the second row.
        if (index >= 25 && index <= 42)
            return inRiga(enti, 9, 2, index - 25);
        return {};
    }
    default:
        return {};
    }
}

#undef PERIODO

} // namespace

std::optional<PostoCampo> campoBox(int quadro, int index)
{
    return box(quadro, index).posto;
}

// The smaller of the box's limit and the stored width, so accepted text is not cut by `put`: limit
// 10 over width 5 gives 5. A result of 0 means the box has no field.
int lunghezzaBox(int quadro, int index)
{
    const Box b = box(quadro, index);
    if (!b.posto)
        return 0;
    return b.limite == 0 ? b.posto->width : std::min(b.limite, b.posto->width);
}

bool segnoX(int quadro, int index)
{
    if (quadro == Contribuente)
        return index == 1;
    // The bound keeps out the single boxes after the grid: 48 % 11 is 4 and would otherwise count
    // as a mark box.
    if (quadro == Imu && index < 44) {
        const int c = index % 11;
        return c >= 1 && c <= 4;
    }
    return false;
}

bool sessoBox(int quadro, int index)
{
    return quadro == Contribuente && index == 5;
}

// Text is compared whole and untrimmed, so " X" also gives the empty string.
std::string normalizzaSegno(std::string_view text)
{
    return text == "X" || text == "x" ? "X" : "";
}

std::string normalizzaSesso(std::string_view text)
{
    if (text == "M" || text == "m")
        return "M";
    if (text == "F" || text == "f")
        return "F";
    return "";
}

// The extension is compared without regard to case and an existing one is kept as typed: "a.F24"
// stays, "a" becomes "a.f24".
std::string nomeFileF24(const std::string& name)
{
    return vb::ucase(vb::right(name, 4)) == ".F24" ? name : name + ".f24";
}

} // namespace ambkf24
