#pragma once
// Entry templates `ambrelo.aut`, record length 170, record n = template n (1 .. 200 used): an
// identifying description, the description carried into the journal and ten accounts, each
// with the side it works on. Written by the journal program's template window, read by its
// entry form.

#include "platform/vb/records.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace amb::records {

// The templates the journal program uses.
inline constexpr int modelliMovimento = 200;

struct RigaModello
{
    std::string conto;   // 8: group, ledger, account; blank for an empty row
    int16_t sezione = 0; // 0 Dare, any other value Avere
};

struct RecModello
{
    std::string identificativo; // 0, 30
    std::string descrizione;    // 30, 40
    std::string conto1;         // 70, 8
    int16_t sezione1 = 0;       // 78
    std::string conto2;         // 80
    int16_t sezione2 = 0;       // 88
    std::string conto3;         // 90
    int16_t sezione3 = 0;       // 98
    std::string conto4;         // 100
    int16_t sezione4 = 0;       // 108
    std::string conto5;         // 110
    int16_t sezione5 = 0;       // 118
    std::string conto6;         // 120
    int16_t sezione6 = 0;       // 128
    std::string conto7;         // 130
    int16_t sezione7 = 0;       // 138
    std::string conto8;         // 140
    int16_t sezione8 = 0;       // 148
    std::string conto9;         // 150
    int16_t sezione9 = 0;       // 158
    std::string conto10;        // 160
    int16_t sezione10 = 0;      // 168

    // Row k, 1 .. 10 (an empty row outside the range).
    RigaModello riga(int k) const
    {
        const std::string* const conti[10] = {&conto1, &conto2, &conto3, &conto4, &conto5,
                                              &conto6, &conto7, &conto8, &conto9, &conto10};
        const int16_t sezioni[10] = {sezione1, sezione2, sezione3, sezione4, sezione5,
                                     sezione6, sezione7, sezione8, sezione9, sezione10};
        if (k < 1 || k > 10)
            return {};
        return {*conti[k - 1], sezioni[k - 1]};
    }
    // Sets row k, 1 .. 10 (nothing outside the range).
    void setRiga(int k, const RigaModello& r)
    {
        std::string* const conti[10] = {&conto1, &conto2, &conto3, &conto4, &conto5,
                                        &conto6, &conto7, &conto8, &conto9, &conto10};
        int16_t* const sezioni[10] = {&sezione1, &sezione2, &sezione3, &sezione4, &sezione5,
                                      &sezione6, &sezione7, &sezione8, &sezione9, &sezione10};
        if (k < 1 || k > 10)
            return;
        *conti[k - 1] = r.conto;
        *sezioni[k - 1] = r.sezione;
    }

    static constexpr int length = 170;
    static constexpr auto fields = std::tuple{
        vb::text(&RecModello::identificativo, 30), vb::text(&RecModello::descrizione, 40),
        vb::text(&RecModello::conto1, 8),          vb::field(&RecModello::sezione1),
        vb::text(&RecModello::conto2, 8),          vb::field(&RecModello::sezione2),
        vb::text(&RecModello::conto3, 8),          vb::field(&RecModello::sezione3),
        vb::text(&RecModello::conto4, 8),          vb::field(&RecModello::sezione4),
        vb::text(&RecModello::conto5, 8),          vb::field(&RecModello::sezione5),
        vb::text(&RecModello::conto6, 8),          vb::field(&RecModello::sezione6),
        vb::text(&RecModello::conto7, 8),          vb::field(&RecModello::sezione7),
        vb::text(&RecModello::conto8, 8),          vb::field(&RecModello::sezione8),
        vb::text(&RecModello::conto9, 8),          vb::field(&RecModello::sezione9),
        vb::text(&RecModello::conto10, 8),         vb::field(&RecModello::sezione10)};
};
static_assert(vb::layoutMatches<RecModello>());

} // namespace amb::records
