/*
 * Fills the place column of the model's field table and reads, from the flags held in TabelleIva,
 * how a VAT code counts on the sales or purchase side.
 */
#include "tax/ambdiva/vat_tables.h"

namespace ambdiva {

TabellaModello posmodello()
{
    static constexpr const char* posti[righeModello] = {
        "087025", "087037", "057051", "051063", "165063", "058072", "141072", "189072", "063084",
        "189084", "063092", "135105", "184109", "184113", "184117", "135121", "135134", "184138",
        "184142", "184146", "135151", "135163", "184163", "135167", "184167", "135175", "184183",
        "135192", "184192", "073212", "173212", "190219", "189227", "059241"};
    TabellaModello t;
    // The table is used from index 1, so row 1 takes posti[0], "087025"; row 0 and rows 35 to 100
    // keep their defaults.
    for (int r = 1; r <= righeModello; ++r)
        t[static_cast<std::size_t>(r)].posizione = posti[r - 1];
    return t;
}

int TabelleIva::classe(int k, int lato) const
{
    // Tested before the indexing: code 17 gives 0, neither class.
    if (k < 1 || k > 16)
        return 0;
    return amb::archives::FlagCodiciIva::numero(
        flag.flagesenzioni[static_cast<std::size_t>(k)][static_cast<std::size_t>(lato)]);
}

bool TabelleIva::strumentale(int k, int lato) const
{
    if (k < 1 || k > 16)
        return false;
    // Any lato other than 0 reads the purchases column.
    const int colonna = lato == 0 ? amb::archives::FlagCodiciIva::beniStrumentaliVendite
                                  : amb::archives::FlagCodiciIva::beniStrumentaliAcquisti;
    return amb::archives::FlagCodiciIva::numero(
               flag.flagaliquote[static_cast<std::size_t>(k)][static_cast<std::size_t>(colonna)]) ==
           1;
}

} // namespace ambdiva
