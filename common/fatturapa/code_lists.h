/*
 * Holds, as compile-time arrays of C strings, the fixed choices for document type, withholding,
 * payment terms and payment method. An entry does two jobs: its whole text is what a person picks
 * from, while its leading code is what the record and the XML carry. The writer in fatturapa.cpp
 * compares some of these codes literally, and vocecondizioni walks one of the arrays to turn a
 * code back into its full entry. A code changed here therefore has to change there too.
 */
#pragma once
// The code lists the electronic-invoice windows of both invoicing programs offer: each entry
// starts with its code (four characters; a withholding causal: one letter) and goes on with
// its description, and the file takes the code from the chosen entry.
//
//     for (const char* entry : amb::fatturapa::modalitaPagamento) combo.addItem(entry);

namespace amb::fatturapa {

// tipodocumentoproposto spells out the TD01 and TD04 entries again as literals of its own. Reword
// them in both places, or the proposed text no longer equals an entry of this list.
inline constexpr const char* tipiDocumento[] = {"TD01 Fattura",
                                                "TD02 Acconto/Anticipo su fattura",
                                                "TD03 Acconto/Anticipo su parcella",
                                                "TD04 Nota di credito",
                                                "TD05 Nota di debito",
                                                "TD06 Parcella"};

// The first entry, blank, is no causal.
inline constexpr const char* causaliRitenuta[] = {
    "",
    "A prestazioni di lavoro autonomo rientranti nell\u2019esercizio di arte o professione "
    "abituale...",
    "B utilizzazione economica di opere dell\u2019ingegno, di brevetti industriali ecc "
    "(autore)...",
    "C utili derivanti da contratti di associazione in partecipazione...",
    "D utili spettanti ai soci promotori ed ai soci fondatori delle società di capitali...",
    "E levata di protesti cambiari da parte dei segretari comunali",
    "G indennità corrisposte per la cessazione di attività sportiva professionale...",
    "H indennità corrisposte per la cessazione dei rapporti di agenzia",
    "I indennità corrisposte per la cessazione da funzioni notarili",
    "L utilizzazione economica di opere dell\u2019ingegno, di brevetti industriali ecc (non "
    "autore)...",
    "M prestazioni di lavoro autonomo non esercitate abitualmente",
    "N indennità di trasferta, rimborso forfetario di spese, premi e compensi erogati...",
    "O prestazioni di lavoro autonomo non esercitate abitualmente (non gestione separata)...",
    "P compensi corrisposti a soggetti non residenti per l\u2019uso di attrezzature "
    "industriali...",
    "Q provvigioni corrisposte ad agente o rappresentante di commercio monomandatario",
    "R provvigioni corrisposte ad agente o rappresentante di commercio plurimandatario",
    "S provvigioni corrisposte a commissionario",
    "T provvigioni corrisposte a mediatore",
    "U provvigioni corrisposte a procacciatore di affari",
    "V provvigioni corrisposte a incaricato per le vendite a domicilio (giornali quotidiani "
    "ecc)...",
    "W corrispettivi erogati nel 2013 per prestazioni relative a contratti d\u2019appalto...",
    "X canoni corrisposti nel 2004 da soggetti residenti a soggetti situati in altro stato "
    "UE...",
    "Y canoni corrisposti dal 01/01/2005 al 26/07/2005 da soggetti residenti a soggetti "
    "situati in altro stato UE...",
    "Z titolo diverso dai precedenti"};

// RT00 exists for the choice only: ritenutaApplicata treats it like a blank, so no DatiRitenuta
// block is written. With RT01 or RT02 the invoice is refused until a payment causal is given.
inline constexpr const char* tipiRitenuta[] = {"RT00 Ritenuta non applicata",
                                               "RT01 Ritenuta persone fisiche",
                                               "RT02 Ritenuta persone giuridiche"};

// vocecondizioni finds an entry here by its first four characters and returns it whole.
// condizionipagamento produces TP01 and TP02 by itself, so without those entries vocecondizioni
// would hand back the old choice unchanged.
inline constexpr const char* condizioniPagamento[] = {"TP01 Pagamento a rate",
                                                      "TP02 Pagamento completo", "TP03 Anticipo"};

// MP05 has a meaning in the writer: datiproposti proposes it for a new invoice, and pagamento adds
// the IBAN to an instalment for this code alone. The other codes are written as they are, with no
// special handling.
inline constexpr const char* modalitaPagamento[] = {"MP01 Contanti",
                                                    "MP02 Assegno",
                                                    "MP03 Assegno circolare",
                                                    "MP04 Contanti tesoreria",
                                                    "MP05 Bonifico",
                                                    "MP06 Vaglia cambiario",
                                                    "MP07 Bollettino bancario",
                                                    "MP08 Carta di credito",
                                                    "MP09 RID",
                                                    "MP10 RID utenze",
                                                    "MP11 RID veloce",
                                                    "MP12 RIBA",
                                                    "MP13 MAV",
                                                    "MP14 Quietanza Erario",
                                                    "MP15 Giroconto",
                                                    "MP16 Domiciliazione bancaria",
                                                    "MP17 Domiciliazione postale"};

} // namespace amb::fatturapa
