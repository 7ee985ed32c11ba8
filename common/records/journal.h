#pragma once
// Journal `ambrelo.gio`, record length 296, record n = entry n, n being its registration
// number (1 .. count of counters slot 13). Written by the general ledger and every posting
// program; read by ledgers, the journal book, VAT and the masters' ledger cards.

#include "platform/vb/numbers.h"
#include "platform/vb/records.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>

namespace amb::records {

// Side of a journal row (`segno`).
enum class Segno : int16_t {
    Dare = 0,
    Avere = 1,
};

// Kind of entry (`tipo`).
enum class TipoMovimentoContabile : int16_t {
    Ordinario = 0,
    Chiusura = 1,
    IncassoPagamento = 99,
    Cassa = 100,
};

// One of the ten rows of an entry.
struct RigaMovimento
{
    int16_t segno = 0;  // Segno
    std::string conto;  // 8: group, ledger, account; blank for an unused row
    double importo = 0; // the side is given by segno, not by the sign
};

inline constexpr int righeMovimento = 10;

struct RecMovimento
{
    std::string data;                      // 0, 8: "yyyymmdd"
    std::string descrizione;               // 8, 40: "Movimento annullato" in a cancelled entry
    int16_t tipo = 0;                      // 48: TipoMovimentoContabile
    std::string documento;                 // 50, 20
    int16_t segno1 = 0;                    // 70: Segno of row 1
    std::string conto1;                    // 72, 8: account code of row 1
    double importo1 = 0;                   // 80: amount of row 1
    int16_t segno2 = 0;                    // 88: Segno of row 2
    std::string conto2;                    // 90, 8: account code of row 2
    double importo2 = 0;                   // 98: amount of row 2
    int16_t segno3 = 0;                    // 106: Segno of row 3
    std::string conto3;                    // 108, 8: account code of row 3
    double importo3 = 0;                   // 116: amount of row 3
    int16_t segno4 = 0;                    // 124: Segno of row 4
    std::string conto4;                    // 126, 8: account code of row 4
    double importo4 = 0;                   // 134: amount of row 4
    int16_t segno5 = 0;                    // 142: Segno of row 5
    std::string conto5;                    // 144, 8: account code of row 5
    double importo5 = 0;                   // 152: amount of row 5
    int16_t segno6 = 0;                    // 160: Segno of row 6
    std::string conto6;                    // 162, 8: account code of row 6
    double importo6 = 0;                   // 170: amount of row 6
    int16_t segno7 = 0;                    // 178: Segno of row 7
    std::string conto7;                    // 180, 8: account code of row 7
    double importo7 = 0;                   // 188: amount of row 7
    int16_t segno8 = 0;                    // 196: Segno of row 8
    std::string conto8;                    // 198, 8: account code of row 8
    double importo8 = 0;                   // 206: amount of row 8
    int16_t segno9 = 0;                    // 214: Segno of row 9
    std::string conto9;                    // 216, 8: account code of row 9
    double importo9 = 0;                   // 224: amount of row 9
    int16_t segno10 = 0;                   // 232: Segno of row 10
    std::string conto10;                   // 234, 8: account code of row 10
    double importo10 = 0;                  // 242: amount of row 10
    std::array<uint8_t, 4> riservato250{}; // 250
    double collegamento = 0;               // 254: link code of the recorded invoice, 0 none
    std::string tipofattura;               // 262, 1: "1" issued, "2" received, "0" none
    std::string riservato263;              // 263, 31
    int16_t annullato = 0;                 // 294: 1 cancelled

    // Row k, 1 .. 10 (an empty row outside the range).
    RigaMovimento riga(int k) const
    {
        switch (k) {
        case 1:
            return {segno1, conto1, importo1};
        case 2:
            return {segno2, conto2, importo2};
        case 3:
            return {segno3, conto3, importo3};
        case 4:
            return {segno4, conto4, importo4};
        case 5:
            return {segno5, conto5, importo5};
        case 6:
            return {segno6, conto6, importo6};
        case 7:
            return {segno7, conto7, importo7};
        case 8:
            return {segno8, conto8, importo8};
        case 9:
            return {segno9, conto9, importo9};
        case 10:
            return {segno10, conto10, importo10};
        default:
            return {};
        }
    }
    void setRiga(int k, const RigaMovimento& r)
    {
        switch (k) {
        case 1:
            segno1 = r.segno;
            conto1 = r.conto;
            importo1 = r.importo;
            break;
        case 2:
            segno2 = r.segno;
            conto2 = r.conto;
            importo2 = r.importo;
            break;
        case 3:
            segno3 = r.segno;
            conto3 = r.conto;
            importo3 = r.importo;
            break;
        case 4:
            segno4 = r.segno;
            conto4 = r.conto;
            importo4 = r.importo;
            break;
        case 5:
            segno5 = r.segno;
            conto5 = r.conto;
            importo5 = r.importo;
            break;
        case 6:
            segno6 = r.segno;
            conto6 = r.conto;
            importo6 = r.importo;
            break;
        case 7:
            segno7 = r.segno;
            conto7 = r.conto;
            importo7 = r.importo;
            break;
        case 8:
            segno8 = r.segno;
            conto8 = r.conto;
            importo8 = r.importo;
            break;
        case 9:
            segno9 = r.segno;
            conto9 = r.conto;
            importo9 = r.importo;
            break;
        case 10:
            segno10 = r.segno;
            conto10 = r.conto;
            importo10 = r.importo;
            break;
        default:
            break;
        }
    }

    static constexpr int length = 296;
    static constexpr auto fields = std::tuple{
        vb::text(&RecMovimento::data, 8),        vb::text(&RecMovimento::descrizione, 40),
        vb::field(&RecMovimento::tipo),          vb::text(&RecMovimento::documento, 20),
        vb::field(&RecMovimento::segno1),        vb::text(&RecMovimento::conto1, 8),
        vb::field(&RecMovimento::importo1),      vb::field(&RecMovimento::segno2),
        vb::text(&RecMovimento::conto2, 8),      vb::field(&RecMovimento::importo2),
        vb::field(&RecMovimento::segno3),        vb::text(&RecMovimento::conto3, 8),
        vb::field(&RecMovimento::importo3),      vb::field(&RecMovimento::segno4),
        vb::text(&RecMovimento::conto4, 8),      vb::field(&RecMovimento::importo4),
        vb::field(&RecMovimento::segno5),        vb::text(&RecMovimento::conto5, 8),
        vb::field(&RecMovimento::importo5),      vb::field(&RecMovimento::segno6),
        vb::text(&RecMovimento::conto6, 8),      vb::field(&RecMovimento::importo6),
        vb::field(&RecMovimento::segno7),        vb::text(&RecMovimento::conto7, 8),
        vb::field(&RecMovimento::importo7),      vb::field(&RecMovimento::segno8),
        vb::text(&RecMovimento::conto8, 8),      vb::field(&RecMovimento::importo8),
        vb::field(&RecMovimento::segno9),        vb::text(&RecMovimento::conto9, 8),
        vb::field(&RecMovimento::importo9),      vb::field(&RecMovimento::segno10),
        vb::text(&RecMovimento::conto10, 8),     vb::field(&RecMovimento::importo10),
        vb::field(&RecMovimento::riservato250),  vb::field(&RecMovimento::collegamento),
        vb::text(&RecMovimento::tipofattura, 1), vb::text(&RecMovimento::riservato263, 31),
        vb::field(&RecMovimento::annullato)};
};
static_assert(vb::layoutMatches<RecMovimento>());

// The description an annulled entry shows in lists and books.
inline constexpr const char* movimentoAnnullato = "Movimento annullato";

// Whether an entry is in force. An annulled entry (`annullato` 1), whether its annulment
// blanked its rows or kept them, counts in no total, ledger, balance or book.
inline bool movimentoInVigore(int16_t annullato)
{
    return annullato != 1;
}
inline bool movimentoInVigore(const RecMovimento& e)
{
    return movimentoInVigore(e.annullato);
}

// The ten rows of an entry read from its stored bytes once: each row's side and amount, its
// account as stored (Windows-1252, 8 bytes, blanks kept) and that account's number
// (vb::val of it, above zero for a used row). For scans that look at every row of many
// entries: the codes are parsed once and converted only where shown.
class RigheMovimento
{
public:
    struct Riga
    {
        int16_t segno = 0;
        double importo = 0;
        std::string_view conto; // as stored
        double codice = 0;      // vb::val(conto)
    };

    explicit RigheMovimento(std::string_view entry)
    {
        if (entry.size() < static_cast<std::size_t>(RecMovimento::length)) {
            if (!entry.empty())
                std::memcpy(pad_.data(), entry.data(), entry.size());
            std::memset(pad_.data() + entry.size(), 0, pad_.size() - entry.size());
            entry = std::string_view(pad_.data(), pad_.size());
        }
        for (int k = 0; k < righeMovimento; ++k)
            righe_[static_cast<std::size_t>(k)] = rigaDi(entry, k + 1);
    }

    RigheMovimento(const RigheMovimento&) = delete; // the rows may point into pad_
    RigheMovimento& operator=(const RigheMovimento&) = delete;

    // Row k, 1 .. 10.
    const Riga& riga(int k) const { return righe_[static_cast<std::size_t>(k - 1)]; }

    // Row k (1 .. 10) of a whole entry's bytes (at least RecMovimento::length of them) read
    // alone, as riga(k) gives it, its account a view into those bytes; and its amount alone:
    // for a scan that reads a row only where it holds an amount.
    static Riga rigaDi(std::string_view entry, int k)
    {
        const char* at = rigaIn(entry, k);
        Riga r;
        std::memcpy(&r.segno, at, sizeof r.segno);
        r.conto = std::string_view(at + sizeof r.segno, larghezzaConto);
        r.importo = importoIn(at);
        r.codice = codiceDi(r.conto);
        return r;
    }
    static double importoDi(std::string_view entry, int k) { return importoIn(rigaIn(entry, k)); }

private:
    static const char* rigaIn(std::string_view entry, int k)
    {
        return entry.data() + primaRiga + (k - 1) * passoRiga;
    }
    static double importoIn(const char* riga)
    {
        double importo;
        std::memcpy(&importo, riga + sizeof(int16_t) + larghezzaConto, sizeof importo);
        return importo;
    }

    // An unused row's blank code reads as 0 and a code of eight digits as their number, both
    // told and worked out on the eight bytes as one word, without the number reader; any other
    // code as vb::val reads it.
    static double codiceDi(std::string_view conto)
    {
        std::uint64_t w;
        std::memcpy(&w, conto.data(), sizeof w);
        if (w == 0x2020202020202020ull)
            return 0;
        // Each byte's high half 3 and its low half at most 9 (adding 6 to a byte 0x30 .. 0x3f
        // carries into no other byte).
        constexpr std::uint64_t alti = 0xf0f0f0f0f0f0f0f0ull, tre = 0x3030303030303030ull;
        if ((w & alti) != tre || ((w + 0x0606060606060606ull) & alti) != tre)
            return vb::val(conto);
        // The digits' values, then pairs, then fours, then the eight (the first byte the most
        // significant digit).
        w -= tre;
        w = w * 10 + (w >> 8);
        w = ((w & 0x000000ff000000ffull) * (100 + (1000000ull << 32)) +
             ((w >> 16) & 0x000000ff000000ffull) * (1 + (10000ull << 32))) >>
            32;
        return static_cast<double>(static_cast<std::uint32_t>(w));
    }

    static_assert(std::endian::native == std::endian::little, "rows are read as stored");
    static constexpr int primaRiga =
        vb::fieldOffset<RecMovimento, vb::fieldIndex<&RecMovimento::segno1>()>();
    static constexpr int passoRiga =
        vb::fieldOffset<RecMovimento, vb::fieldIndex<&RecMovimento::segno2>()>() - primaRiga;
    static constexpr int larghezzaConto = 8;
    static_assert(larghezzaConto == sizeof(std::uint64_t), "a code is read as one word");
    static_assert(vb::fieldOffset<RecMovimento, vb::fieldIndex<&RecMovimento::conto1>()>() ==
                  primaRiga + 2);
    static_assert(vb::fieldOffset<RecMovimento, vb::fieldIndex<&RecMovimento::importo1>()>() ==
                  primaRiga + 2 + larghezzaConto);
    static_assert(vb::fieldOffset<RecMovimento, vb::fieldIndex<&RecMovimento::segno10>()>() ==
                  primaRiga + 9 * passoRiga);

    std::array<Riga, righeMovimento> righe_;
    std::array<char, RecMovimento::length> pad_; // a record cut short, padded with zeros
};

} // namespace amb::records
