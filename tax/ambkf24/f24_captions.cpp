/*
 * Holds the captions of the F24 window as constant tables, one table for each panel, and hands
 * them out as read-only spans. Each entry gives left, top, width and height in twips, the words,
 * whether it is a heading, the alignment and, where the room is narrow, a font size of its own.
 * The table tutte joins the seven arrays in the order of the Pannello numbers, and didascalie
 * indexes it with the panel number. Nothing is computed from the boxes, so a box moved in the
 * window needs its caption moved here by hand.
 */
#include "tax/ambkf24/f24_captions.h"

#include <array>

namespace ambkf24 {

namespace {

using forms::Alignment;
// Short names keep each caption on one line. In the tables below, right alignment serves captions
// that stand to the left of a box on its row, and centring serves those over a column.
constexpr Alignment L = Alignment::Left;
constexpr Alignment R = Alignment::Right;
constexpr Alignment C = Alignment::Center;

// Places in twips inside each panel; the boxes' places are the window's (ambf24.cpp).
constexpr Didascalia intestazione[] = {
    {{120, 60, 4700, 255}, "MODELLO DI PAGAMENTO UNIFICATO F24", true, L},
    {{4900, 100, 2400, 225}, "DELEGA IRREVOCABILE A", false, R},
    {{4900, 460, 2400, 225}, "AGENZIA", false, R},
    {{11520, 460, 490, 225}, "PROV.", false, R},
};

// The captions at 640, 1180 and 1720 each head a row of boxes, while the headings stand in the
// left strip, 60 to 2160. The caption of the second fiscal code is 600 high instead of 225 because
// its long text has to wrap in a width of 3780.
constexpr Didascalia contribuente[] = {
    {{60, 100, 2100, 225}, "CONTRIBUENTE", true, L},
    {{2220, 120, 5175, 225}, "codice fiscale", false, L},
    {{7500, 360, 4680, 225}, "anno d'imposta non coincidente con anno solare", false, R},
    {{60, 900, 2100, 225}, "DATI ANAGRAFICI", true, L},
    {{2220, 640, 6615, 225}, "cognome, denominazione o ragione sociale", false, L},
    {{9120, 640, 3135, 225}, "nome", false, L},
    {{2220, 1180, 2535, 225}, "data di nascita", false, L},
    {{4790, 1180, 1010, 225}, "sesso (M o F)", false, C},
    {{5820, 1180, 5775, 225}, "comune (o Stato estero) di nascita", false, L},
    {{11700, 1180, 1000, 225}, "prov.", false, C},
    {{60, 1980, 2100, 225}, "DOMICILIO FISCALE", true, L},
    {{2220, 1720, 4695, 225}, "comune", false, L},
    {{6950, 1720, 1000, 225}, "prov.", false, C},
    {{7980, 1720, 4515, 225}, "via e numero civico", false, L},
    {{60, 2280, 3780, 600},
     "codice fiscale del coobbligato, erede, genitore, tutore o curatore fallimentare",
     false,
     L},
    {{9100, 2520, 2780, 225}, "codice identificativo", false, R},
};

// The total captions fill the gaps between the columns: "TOTALE A" ends at 5000 + 1980 = 6980,
// just before the debit column at 7020, and "B" ends at 8730 + 255 = 8985, just before the credit
// column at 9000. A wider caption would run under a box.
constexpr Didascalia erario[] = {
    {{60, 40, 2500, 225}, "SEZIONE ERARIO", true, L},
    {{3180, 110, 1275, 450}, "codice tributo", false, C},
    {{4470, 110, 1520, 450}, "rateazione/regione/\nprov./mese rif.", false, C},
    {{6000, 110, 1000, 450}, "anno di riferimento", false, C},
    {{7020, 110, 1695, 450}, "importi a debito versati", false, C},
    {{9000, 110, 1695, 450}, "importi a credito compensati", false, C},
    {{120, 1960, 1200, 225}, "codice ufficio", false, L},
    {{1380, 1960, 1750, 225}, "codice atto", false, L},
    {{5000, 2240, 1980, 225}, "TOTALE A", false, R},
    {{8730, 2240, 255, 225}, "B", false, C},
    {{10980, 1960, 1635, 225}, "SALDO (A-B)", false, C},
};

// The period has two levels: its title takes 230 to 400 and spans both halves, and the "da" and
// "a" captions start at 400 right below it. Move the three together.
constexpr Didascalia inps[] = {
    {{60, 10, 4000, 210}, "SEZIONE INPS", true, L},
    {{60, 230, 800, 340}, "codice sede", false, C},
    {{900, 230, 800, 340}, "causale contributo", false, C},
    {{1740, 230, 2715, 340}, "matricola INPS/codice INPS/filiale azienda", false, C},
    {{4620, 230, 2380, 170}, "periodo di riferimento", false, C},
    {{4620, 400, 1100, 170}, "da mm/aaaa", false, C},
    {{5805, 400, 1100, 170}, "a mm/aaaa", false, C},
    {{7020, 230, 1695, 340}, "importi a debito versati", false, C},
    {{9000, 230, 1695, 340}, "importi a credito compensati", false, C},
    {{5000, 1690, 1980, 225}, "TOTALE C", false, R},
    {{8730, 1690, 255, 225}, "D", false, C},
    {{11040, 1420, 1575, 225}, "SALDO (C-D)", false, C},
};

// The amount columns start at 7020 and 9000, as in the tables for Erario, INPS and INAIL, so the
// debits and credits line up from panel to panel.
constexpr Didascalia regioni[] = {
    {{60, 10, 4000, 210}, "SEZIONE REGIONI", true, L},
    {{60, 230, 1100, 340}, "codice regione", false, C},
    {{3240, 230, 1155, 340}, "codice tributo", false, C},
    {{4740, 230, 1200, 340}, "rateazione/mese rif.", false, C},
    {{6000, 230, 1000, 340}, "anno di riferimento", false, C},
    {{7020, 230, 1695, 340}, "importi a debito versati", false, C},
    {{9000, 230, 1695, 340}, "importi a credito compensati", false, C},
    {{5000, 1680, 1980, 225}, "TOTALE E", false, R},
    {{8730, 1680, 255, 225}, "F", false, C},
    {{10980, 1420, 1635, 225}, "SALDO (E-F)", false, C},
};

// The columns of the four marks are only 325 to 355 twips wide, about a quarter of an inch, hence
// fontStretto there. The amount columns start at 6960 and 8940, 60 twips to the left of the other
// sections.
constexpr Didascalia imu[] = {
    {{60, 10, 4540, 210}, "SEZIONE IMU E ALTRI TRIBUTI LOCALI", true, L},
    {{4650, 20, 1850, 225}, "identificativo operazione", false, R},
    {{60, 250, 1130, 320}, "codice ente/codice comune", false, C},
    {{1200, 250, 345, 320}, "Ravv.", false, C, fontStretto},
    {{1550, 250, 355, 320}, "Immob. variati", false, C, fontStretto},
    {{1910, 250, 330, 320}, "Acc.", false, C, fontStretto},
    {{2245, 250, 325, 320}, "Saldo", false, C, fontStretto},
    {{2575, 250, 595, 320}, "numero immobili", false, C, fontStretto},
    {{3180, 250, 1215, 320}, "codice tributo", false, C},
    {{4680, 250, 1100, 320}, "rateazione/mese rif.", false, C},
    {{5820, 250, 1100, 320}, "anno di riferimento", false, C},
    {{6960, 250, 1695, 320}, "importi a debito versati", false, C},
    {{8940, 250, 1695, 320}, "importi a credito compensati", false, C},
    {{60, 1695, 1650, 225}, "detrazione", false, R},
    {{3100, 1695, 3840, 225}, "TOTALE G", false, R},
    {{8670, 1695, 255, 225}, "H", false, C},
    {{10980, 1420, 1635, 225}, "SALDO (G-H)", false, C},
};

constexpr Didascalia inail[] = {
    {{60, 10, 7000, 210}, "SEZIONE ALTRI ENTI PREVIDENZIALI E ASSICURATIVI", true, L},
    {{60, 570, 1850, 225}, "INAIL", true, L},
    {{1980, 230, 850, 330}, "codice sede", false, C},
    {{2880, 230, 1400, 330}, "codice ditta", false, C},
    {{4300, 230, 620, 330}, "c.c.", false, C},
    {{4980, 230, 1140, 330}, "numero di riferimento", false, C},
    {{6125, 230, 880, 330}, "causale", false, C},
    {{7020, 230, 1635, 330}, "importi a debito versati", false, C},
    {{9000, 230, 1635, 330}, "importi a credito compensati", false, C},
    {{5000, 1410, 1980, 225}, "TOTALE I", false, R},
    {{8670, 1410, 315, 225}, "L", false, C},
    {{10980, 1150, 1635, 225}, "SALDO (I-L)", false, C},
    {{60, 1410, 4900, 225}, "ALTRI ENTI PREVIDENZIALI E ASSICURATIVI", true, L},
    {{60, 1660, 960, 285}, "codice ente", false, C, fontStretto},
    {{1080, 1650, 930, 290}, "codice sede", false, C, fontStretto},
    {{2040, 1650, 820, 290}, "causale contributo", false, C, fontStretto},
    {{2880, 1650, 1700, 290}, "codice posizione", false, C, fontStretto},
    {{4650, 1650, 2300, 145}, "periodo di riferimento", false, C, fontStretto},
    {{4650, 1800, 1140, 140}, "da mm/aaaa", false, C, fontStretto},
    {{5820, 1800, 1180, 140}, "a mm/aaaa", false, C, fontStretto},
    {{7020, 1650, 1635, 290}, "importi a debito versati", false, C, fontStretto},
    {{9000, 1650, 1635, 290}, "importi a credito compensati", false, C, fontStretto},
    {{5000, 2500, 1980, 225}, "TOTALE M", false, R},
    {{8670, 2500, 315, 225}, "N", false, C},
    {{10980, 2240, 1635, 225}, "SALDO (M-N)", false, C},
};

// The position in this list is the panel number, so the order must follow Pannello. An array added
// beyond the count of pannelli does not compile, but two arrays swapped would compile and put the
// words on the wrong panels.
constexpr std::array<std::span<const Didascalia>, pannelli> tutte = {
    intestazione, contribuente, erario, inps, regioni, imu, inail};

} // namespace

std::span<const Didascalia> didascalie(int pannello)
{
    // The span points into constant data that lives as long as the program, so the caller may keep
    // it and has nothing to free.
    return tutte[static_cast<size_t>(pannello)];
}

} // namespace ambkf24
