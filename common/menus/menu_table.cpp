/*
 * Holds the main window's menu as constant tables and answers lookups over them: from a program to
 * its window caption, from a menu key to its rights position, and from a module code to its menu
 * item and program. The tables refer to one another by key strings alone, so a renamed control or
 * changed index in menuTree() must be repeated in its children's parent field, in moduleItems() or
 * fixedItems(), and in the names toolbarModule() returns. Each table is built on first use and
 * never changes afterwards, so the functions can be called in any order.
 */
#include "common/menus/menu_table.h"

#include "platform/vb/strings.h"

#include <set>

namespace amb::menus {

// Produces the spelling that the parent fields in menuTree() and the keys in fixedItems() are
// written in by hand. Keys are compared character by character, so a change of format here, even
// an added space before the bracket, would stop built keys from matching those literals.
std::string menuKey(std::string_view name, int index)
{
    std::string k(name);
    // Zero is a real array element, so the test is for negative rather than non-zero: ("s_uti", 0)
    // gives "s_uti(0)" and ("m_azi", 3) gives "m_azi(3)", while ("x_ambcli", -1) stays "x_ambcli".
    // Any negative index counts as a single control, not just -1.
    if (index >= 0)
        k += "(" + std::to_string(index) + ")";
    return k;
}

// Scans the tree in order and returns the window caption of the first row with that program. This
// is not always the text of the menu item: "ambrca" is listed as "Vendite al banco" but its window
// caption is "Emissione scontrino". An empty name matches no row, because rows without a program
// hold null rather than an empty string.
std::string windowCaptionOf(std::string_view program)
{
    // The argument is lowercased once, outside the loop; the table side is lowercased row by row,
    // so a program entered there in mixed case would still be found.
    const std::string name = vb::lcase(program);
    // Headings and built-in commands have a null program, and the null tests come first so that
    // these never reach vb::lcase or the returned string. Two programs occur twice, "ambbol" and
    // "ambacq", once for each variant of issue and receipt. Both rows of a pair carry the same
    // caption, so stopping at the first loses nothing; if the captions ever differed, the second
    // would be unreachable here.
    for (const MenuDef& d : menuTree())
        if (d.program && d.windowCaption && vb::lcase(d.program) == name)
            return d.windowCaption;
    // The empty string is the not-found answer, so a row with a program but a null window caption
    // gives the same result as an unknown program.
    return {};
}

// The list is flat; the nesting exists only through the parent keys. A menu stands before its
// children throughout, so a single pass from top to bottom meets a parent before anything that
// hangs from it. Keep that order when adding rows. The returned reference is to one shared object,
// so callers may hold on to it and to the literals its rows point at.
const std::vector<MenuDef>& menuTree()
{
    // Names repeat inside control arrays, so only name and index together identify a row: "x_kit"
    // has elements 0 to 6, and element 4 is itself the parent of the "x_kitt" rows. Beware of near
    // twins: "s_uti1" is a single control with that name, not element 1 of "s_uti", whose key
    // would be "s_uti(1)". Captions are no key either, since "Stampe" appears under three menus.
    // The shown flag belongs to the row alone: "m_ven" starts hidden although its child "x_ambcli"
    // is marked shown.
    static const std::vector<MenuDef> tree = {
        // Vendite
        {"m_ven", -1, "Vendite", nullptr, false},
        {"x_ambcli", -1, "Gestione archivio clienti", "m_ven", true, "ambcli",
         "Gestione archivio clienti"},
        {"x_ambage", -1, "Gestione archivio agenti", "m_ven", false, "ambage",
         "Gestione archivio agenti"},
        {"x_ambemf", -1, "Emissione fatture di vendita", "m_ven", false, "ambemf",
         "Emissione fatture"},
        {"x_ambemx", -1, "Fatturazione automatica DDT", "m_ven", false, "ambemx",
         "Fatturazione automatica"},
        {"x_ambemr", -1, "Emissione ricevute fiscali", "m_ven", false, "ambemr",
         "Emissione ricevute fiscali"},
        {"x_ambemp", -1, "Emissione parcelle", "m_ven", false, "ambemp", "Emissione parcelle"},
        {"x_ambemb", -1, "Emissione ricevute bancarie", "m_ven", false, "ambemb",
         "Emissione ricevute bancarie"},
        {"x_ambrca", -1, "Vendite al banco", "m_ven", false, "ambrca", "Emissione scontrino"},
        {"x_ambcor", -1, "Gestione corrispettivi di vendita", "m_ven", false, "ambcor",
         "Gestione corrispettivi"},
        {"x_ambfte", -1, "Gestione fatture emesse", "m_ven", false, "ambfte",
         "Gestione fatture emesse"},
        {"x_ambrfe", -1, "Gestione ricevute fiscali emesse", "m_ven", false, "ambrfe",
         "Gestione ricevute fiscali emesse"},
        {"x_ambinc", -1, "Gestione incassi fatture emesse", "m_ven", false, "ambinc",
         "Gestione incassi fatture emesse"},
        {"x_ambscp", -1, "Gestione scheda prestazioni clienti", "m_ven", false, "ambscp",
         "Gestione scheda prestazioni"},
        {"x_ambstc", -1, "Stampe", "m_ven", false},
        {"x_ambstcc", -1, "Elenco clienti", "x_ambstc", true, "ambstcc", "Elenco clienti"},
        {"x_ambstck", -1, "Controllo codici contabili clienti", "x_ambstc", false, "ambstck",
         "Controllo codici contabili clienti"},
        {"x_ambstct", -1, "Rubrica clienti", "x_ambstc", false, "ambstct", "Rubrica clienti"},
        {"x_ambstce", -1, "Etichette clienti", "x_ambstc", false, "ambstce", "Etichette clienti"},
        {"x_ambstcs", -1, "Schede clienti", "x_ambstc", false, "ambstcs", "Schede clienti"},
        {"x_ambstcp", -1, "Controllo pagamenti clienti", "x_ambstc", false, "ambstcp",
         "Controllo pagamenti clienti"},
        {"x_ambstcf", -1, "Elenco fatture emesse", "x_ambstc", false, "ambstcf",
         "Elenco fatture emesse"},
        {"x_ambstcr", -1, "Elenco ricevute fiscali emesse", "x_ambstc", false, "ambstcr",
         "Elenco ricevute fiscali emesse"},
        {"x_ambstci", -1, "Registro incassi", "x_ambstc", false, "ambstci", "Registro incassi"},
        {"x_ambstcx", -1, "Situazione pagamenti fatture emesse", "x_ambstc", false, "ambstcx",
         "Situazione pagamenti fatture emesse"},
        {"x_ambstcd", -1, "Scadenziario fatture emesse", "x_ambstc", false, "ambstcd",
         "Scadenziario fatture emesse"},
        {"x_ambstcu", -1, "Elenco fatture emesse scadute", "x_ambstc", false, "ambstcu",
         "Elenco fatture emesse scadute"},
        {"x_ambstca", -1, "Analisi fatturato clienti", "x_ambstc", false, "ambstca",
         "Analisi fatturato clienti"},
        {"x_ambstcm", -1, "Analisi vendite a clienti", "x_ambstc", false, "ambstcm",
         "Analisi vendite a clienti"},
        {"x_ambstcb", -1, "Analisi vendite da fatturare", "x_ambstc", false, "ambstcb",
         "Analisi vendite da fatturare"},
        // Acquisti
        {"m_acq", -1, "Acquisti", nullptr, false},
        {"x_ambfor", -1, "Gestione archivio fornitori", "m_acq", true, "ambfor",
         "Gestione archivio fornitori"},
        {"x_ambftr", -1, "Gestione fatture ricevute", "m_acq", false, "ambftr",
         "Gestione fatture ricevute"},
        {"x_ambpag", -1, "Gestione pagamenti fatture ricevute", "m_acq", false, "ambpag",
         "Gestione pagamenti fatture ricevute"},
        {"x_ambstf", -1, "Stampe", "m_acq", false},
        {"x_ambstfc", -1, "Elenco fornitori", "x_ambstf", true, "ambstfc", "Elenco fornitori"},
        {"x_ambstfk", -1, "Controllo codici contabili fornitori", "x_ambstf", false, "ambstfk",
         "Controllo codici contabili fornitori"},
        {"x_ambstft", -1, "Rubrica fornitori", "x_ambstf", false, "ambstft", "Rubrica fornitori"},
        {"x_ambstfe", -1, "Etichette fornitori", "x_ambstf", false, "ambstfe",
         "Etichette fornitori"},
        {"x_ambstfs", -1, "Schede fornitori", "x_ambstf", false, "ambstfs", "Schede fornitori"},
        {"x_ambstfp", -1, "Situazione pagamenti fornitori", "x_ambstf", false, "ambstfp",
         "Controllo pagamenti fornitori"},
        {"x_ambstff", -1, "Elenco fatture ricevute", "x_ambstf", false, "ambstff",
         "Elenco fatture ricevute"},
        {"x_ambstfi", -1, "Registro pagamenti", "x_ambstf", false, "ambstfi", "Registro pagamenti"},
        {"x_ambstfx", -1, "Situazione pagamenti fatture ricevute", "x_ambstf", false, "ambstfx",
         "Situazione pagamenti fatture ricevute"},
        {"x_ambstfd", -1, "Scadenziario fatture ricevute", "x_ambstf", false, "ambstfd",
         "Scadenziario fatture ricevute"},
        {"x_ambstfu", -1, "Elenco fatture ricevute scadute", "x_ambstf", false, "ambstfu",
         "Elenco fatture ricevute scadute"},
        {"x_ambstfa", -1, "Analisi fatturato fornitori", "x_ambstf", false, "ambstfa",
         "Analisi fatturato fornitori"},
        {"x_ambstfm", -1, "Analisi acquisti da fornitori", "x_ambstf", false, "ambstfm",
         "Analisi acquisti da fornitori"},
        // Magazzino
        {"m_mag", -1, "Magazzino", nullptr, false},
        {"x_ambart", -1, "Gestione archivio articoli", "m_mag", true, "ambart",
         "Gestione archivio articoli"},
        {"x_ambpro", -1, "Gestione archivio prodotti", "m_mag", false, "ambpro",
         "Gestione archivio prodotti"},
        {"x_sca", -1, "Scarico di magazzino", "m_mag", false},
        {"x_ambbol1", -1, "Scarico per vendita - emissione DDT", "x_sca", true, "ambbol",
         "Scarico di magazzino"},
        {"x_ambbol2", -1, "Altro tipo di scarico - emissione DDT", "x_sca", true, "ambbol",
         "Scarico di magazzino"},
        {"x_car", -1, "Carico di magazzino", "m_mag", false},
        {"x_ambacq1", -1, "Carico per acquisto", "x_car", true, "ambacq", "Carico di magazzino"},
        {"x_ambacq2", -1, "Altro tipo di carico", "x_car", true, "ambacq", "Carico di magazzino"},
        {"x_ambmag", -1, "Gestione movimenti di magazzino", "m_mag", false, "ambmag",
         "Gestione movimenti di magazzino"},
        {"x_ambble", -1, "Gestione documenti di trasporto emessi", "m_mag", false, "ambble",
         "Gestione documenti di trasporto emessi"},
        {"x_amborc", -1, "Gestione ordini clienti", "m_mag", false, "amborc",
         "Gestione ordini clienti"},
        {"x_amborf", -1, "Gestione ordini fornitori", "m_mag", false, "amborf",
         "Gestione ordini fornitori"},
        {"x_ambdis", -1, "Distinta base", "m_mag", false, "ambdis", "Distinta base"},
        {"x_ambpre", -1, "Gestione preventivi", "m_mag", false, "ambpre", "Gestione preventivi"},
        {"x_amblav", -1, "Gestione c/lavorazioni", "m_mag", false, "amblav",
         "Gestione c/lavorazioni"},
        {"x_ambdep", -1, "Gestione c/depositi", "m_mag", false, "ambdep", "Gestione c/depositi"},
        {"x_ambstm", -1, "Stampe di magazzino", "m_mag", false},
        {"x_ambstma", -1, "Elenco articoli", "x_ambstm", true, "ambstma", "Elenco articoli"},
        {"x_ambstme", -1, "Etichette articoli", "x_ambstm", false, "ambstme", "Etichette articoli"},
        {"x_ambstml", -1, "Listini", "x_ambstm", false, "ambstml", "Listini"},
        {"x_ambstmi", -1, "Inventario", "x_ambstm", false, "ambstmi", "Inventario"},
        {"x_ambstmg", -1, "Giornale di magazzino", "x_ambstm", false, "ambstmg",
         "Giornale di magazzino"},
        {"x_ambstms", -1, "Schede di magazzino", "x_ambstm", false, "ambstms",
         "Schede di magazzino"},
        {"x_ambstmm", -1, "Elenco movimenti di magazzino", "x_ambstm", false, "ambstmm",
         "Elenco movimenti di magazzino"},
        {"x_ambstmr", -1, "Analisi scorte", "x_ambstm", false, "ambstmr", "Analisi scorta"},
        {"x_ambstmv", -1, "Analisi venduto", "x_ambstm", false, "ambstmv", "Analisi venduto"},
        {"x_ambstmn", -1, "Analisi invenduto", "x_ambstm", false, "ambstmn", "Analisi invenduto"},
        {"x_ambstmt", -1, "Statistica vendite", "x_ambstm", false, "ambstmt", "Statistica vendite"},
        {"x_ambstmq", -1, "Statistica acquisti", "x_ambstm", false, "ambstmq",
         "Statistica acquisti"},
        {"x_ambbar", -1, "Stampa etichette codici a barre", "m_mag", false, "ambbar",
         "Stampa etichette codici a barre"},
        // Contabilità
        {"m_con", -1, "Contabilità", nullptr, false},
        {"x_ambpia", -1, "Gestione piano dei conti", "m_con", false, "ambpia",
         "Gestione piano dei conti"},
        {"x_gio", -1, "Movimenti contabili", "m_con", false},
        {"x_ambgio", -1, "Gestione movimenti contabili", "x_gio", true, "ambgio",
         "Gestione movimenti contabili"},
        {"x_ambchi", -1, "Chiusura contabile (stato patrimoniale)", "x_gio", true},
        {"x_ambchb", -1, "Chiusura contabile (conto economico)", "x_gio", true},
        {"x_ambape", -1, "Apertura contabile", "x_gio", true},
        {"x_ambcas", -1, "Prima nota cassa", "m_con", false, "ambcas", "Gestione prima nota cassa"},
        {"x_ambiva", -1, "Gestione iva", "m_con", false, "ambiva", "Gestione iva"},
        {"x_ambbil", -1, "Bilanci", "m_con", false, "ambbil", "Gestione bilanci"},
        {"x_ambblc", -1, "Bilancino contabile", "m_con", true, "ambblc", "Bilancino contabile"},
        {"x_dic", -1, "Comunicazioni fiscali", "m_con", false},
        {"x_dich1", -1, "Comunicazione annuale dati iva", "x_dic", true, "ambdiva",
         "Comunicazione annuale iva"},
        {"x_dich2", -1, "Spesometro", "x_dic", false, "ambdope",
         "Comunicazione operazioni iva (Spesometro)"},
        {"x_dich3", -1, "Comunicazione beni concessi ai soci/familiari", "x_dic", false, "ambdben",
         "Comunicazione cessione beni ai soci/familiari"},
        {"x_ambsti", -1, "Stampe", "m_con", false},
        {"x_ambstig", -1, "Libro giornale", "x_ambsti", false, "ambstig", "Libro giornale"},
        {"x_ambstis", -1, "Mastrini", "x_ambsti", false, "ambstis", "Mastrini"},
        {"x_ambstim", -1, "Elenco movimenti contabili", "x_ambsti", false, "ambstim",
         "Elenco movimenti contabili"},
        {"x_ambstip", -1, "Piano dei conti", "x_ambsti", true, "ambstip", "Piano dei conti"},
        {"x_ambstin", -1, "Elenco movimenti di cassa", "x_ambsti", false, "ambstin",
         "Elenco movimenti di cassa"},
        {"x_ambstic", -1, "Schede contabili clienti", "x_ambsti", false, "ambstic",
         "Schede contabili clienti"},
        {"x_ambstif", -1, "Schede contabili fornitori", "x_ambsti", false, "ambstif",
         "Schede contabili fornitori"},
        // Aziende
        {"x_azi", -1, "Aziende", nullptr, true},
        {"m_azi", 1, "Creazione nuova azienda", "x_azi", false},
        {"m_azi", 2, "Modifica azienda", "x_azi", true},
        {"m_azi", 3, "Duplicazione azienda", "x_azi", false},
        {"m_azi", 4, "Eliminazione azienda", "x_azi", false},
        {"m_azi", 5, "Duplica azienda", "x_azi", true},
        {"m_azi", 6, "Elimina azienda", "x_azi", true},
        // Utilità
        {"m_uti", -1, "Utilità", nullptr, true},
        {"s_uti", 0, "Gestione tabelle", "m_uti", true},
        {"x_impo", -1, "Impostazioni generali", "s_uti(0)", true},
        {"x_bgr", -1, "Impostazione sfondo", "s_uti(0)", true},
        {"x_iva", -1, "Tabella codici iva", "s_uti(0)", true},
        {"x_mas", -1, "Tabella codici contabili", "s_uti(0)", true},
        {"x_pag", -1, "Tabella modalità di pagamento", "s_uti(0)", true},
        {"x_ban", -1, "Tabella banche", "s_uti(0)", true},
        {"x_tip", -1, "Tabella tipologia fatture", "s_uti(0)", true},
        {"x_fpa", -1, "Tabella impostazioni fatturaPA", "s_uti(0)", false},
        {"x_cau", -1, "Tabella causali di magazzino", "s_uti(0)", true},
        {"x_vet", -1, "Tabella vettori", "s_uti(0)", true},
        {"x_usr", -1, "Tabella utenti", "s_uti(0)", true},
        {"x_cas", -1, "Collegamento a registratore di cassa", "s_uti(0)", false},
        {"s_uti1", -1, "Manutenzione archivi", "m_uti", true},
        {"x_azz", -1, "Azzeramento annuale", "s_uti1", true},
        {"x_ambchk", -1, "Controllo contabile", "s_uti1", true},
        {"x_pro", -1, "Variazione indici", "s_uti1", true},
        {"x_bak", -1, "Copie di backup", "s_uti1", true},
        {"x_res", -1, "Ripristina copie di backup", "s_uti1", true},
        {"x_ver", -1, "Verifica impostazioni", "s_uti1", true},
        {"x_let", -1, "Verifica attributi sola lettura", "s_uti1", true},
        {"x_bem", -1, "Conversione archivi versioni compatibili", "s_uti1", true},
        {"s_uti2", -1, "Impostazione modulistica", "m_uti", true},
        {"x_tab", -1, "Marginatura tabulati", "s_uti2", true},
        {"x_eti", -1, "Marginatura etichette", "s_uti2", true},
        {"x_etic", -1, "Etichetta clienti", "x_eti", true},
        {"x_etif", -1, "Etichetta fornitori", "x_eti", true},
        {"x_etia", -1, "Etichetta articoli", "x_eti", true},
        {"x_etib", -1, "Etichetta codici a barre", "x_eti", true},
        {"x_num", -1, "Numerazione registri", "s_uti2", true},
        {"x_lft", -1, "Fattura di vendita", "s_uti2", true},
        {"x_lrf", -1, "Ricevuta fiscale", "s_uti2", true},
        {"x_lpr", -1, "Parcella", "s_uti2", true},
        {"x_lpm", -1, "Parcella proforma", "s_uti2", true},
        {"x_lbl", -1, "Documento di trasporto", "s_uti2", true},
        {"x_lor", -1, "Ordine clienti", "s_uti2", true},
        {"x_lof", -1, "Ordine fornitori", "s_uti2", true},
        {"x_prx", -1, "Preventivo", "s_uti2", true},
        {"s_sta", -1, "Impostazione stampante", "m_uti", true},
        {"s_pwd", -1, "Password di accesso", "m_uti", true},
        {"x_agg", -1, "Aggiornamento software", "m_uti", true},
        {"s_clc", -1, "Calcolatrice", "m_uti", true, "calc", "Calcolatrice"},
        // Kit di Ambrelo
        {"s_kit", 2, "Kit di Ambrelo", nullptr, true},
        {"x_kit", 0, "Kit esportazione dati", "s_kit(2)", true},
        {"x_kit", 1, "Kit documenti PDF", "s_kit(2)", true},
        {"x_kit", 2, "Kit mailing", "s_kit(2)", true},
        {"x_kit", 3, "Kit privilegi utenti", "s_kit(2)", false},
        {"x_kit", 4, "Kit statistiche grafiche", "s_kit(2)", true},
        {"x_kitt", 1, "Statistiche fatturato clienti", "x_kit(4)", true},
        {"x_kitt", 2, "Statistiche fatturato fornitori", "x_kit(4)", true},
        {"x_kitt", 3, "Statistiche vendite magazzino", "x_kit(4)", true},
        {"x_kit", 5, "Dor orazorod e'didarez", "s_kit(2)", true},
        {"x_kit", 6, "Velpagon", "s_kit(2)", true},
        // Internet
        {"x_inte", 0, "Internet", nullptr, true},
        {"x_zul", 1, "Verifica disponibilità aggiornamenti", "x_inte(0)", true},
        {"x_zul", 2, "Scarica aggiornamenti disponibili", "x_inte(0)", true},
        {"x_zul", 4, "Invia un messaggio al centro di assistenza ZUL", "x_inte(0)", true},
        {"x_zul", 5, "Invia copia degli archivi per il controllo al centro di assistenza ZUL",
         "x_inte(0)", true},
        {"x_zul", 7, "Sito Internet Zulmark", "x_inte(0)", true},
        {"x_zul", 8, "Parametri posta elettronica", "x_inte(0)", true},
        // Assistenza
        {"m_ass", -1, "Assistenza", nullptr, true},
        {"x_xass", 0, "Visualizza Guida operativa", "m_ass", true},
        {"x_xass", 1, "Visualizza Guida \"come fare per\"", "m_ass", true},
        {"x_xass", 2, "Visualizza Guida \"ultime novità\"", "m_ass", true},
        {"x_xass", 3, "Contatta il servizio di assistenza", "m_ass", true},
        {"x_xass", 4, "Prenota servizio \"richiamami\"", "m_ass", true},
        {"x_xass", 5, "Prenota servizio \"teleassistenza\"", "m_ass", true},
        // Fine lavoro
        {"o_fin", -1, "Fine lavoro", nullptr, true},
    };
    // Index gaps, such as 3 and 6 in "x_zul", are deliberate parts of the keys to preserve:
    // renumbering the rows would turn "x_zul(4)" into another key and detach it from its entry in
    // fixedItems().
    return tree;
}

// Ties module codes to menu items. Where a row names an item, its submenu, or its area when the
// submenu is null, is the same key as that item's parent in menuTree(); moving an item in the tree
// therefore needs the same move here, as nothing compares the two at run time. Positions run from
// 101 to 188 without a repeat, plus 332 to 334 and the 0 that stands for none.
const std::vector<ModuleItem>& moduleItems()
{
    // Rows of one code must stay next to each other, because moduleCodes() drops a repeat only
    // when it directly follows its twin. "=GIO" is the one code with several rows: it governs
    // "x_ambgio" at 170 and three more items at 332, 333 and 334. The order is otherwise free of
    // the position numbers, as "=AGE" with 110 comes second. Two rows name no item: "=BLA", which
    // still has position 183, and "=FPA", which has neither a position nor a menu.
    static const std::vector<ModuleItem> items = {
        {"=CLI", 101, "x_ambcli", "m_ven", nullptr},
        {"=AGE", 110, "x_ambage", "m_ven", nullptr},
        {"=EMF", 102, "x_ambemf", "m_ven", nullptr},
        {"=EMX", 111, "x_ambemx", "m_ven", nullptr},
        {"=EMR", 103, "x_ambemr", "m_ven", nullptr},
        {"=EMP", 104, "x_ambemp", "m_ven", nullptr},
        {"=EMB", 105, "x_ambemb", "m_ven", nullptr},
        {"=RCA", 182, "x_ambrca", "m_ven", nullptr},
        {"=COR", 106, "x_ambcor", "m_ven", nullptr},
        {"=FTE", 107, "x_ambfte", "m_ven", nullptr},
        {"=RFE", 112, "x_ambrfe", "m_ven", nullptr},
        {"=INC", 108, "x_ambinc", "m_ven", nullptr},
        {"=SCP", 109, "x_ambscp", "m_ven", nullptr},
        {"=STCA", 113, "x_ambstca", "m_ven", "x_ambstc"},
        {"=STCB", 114, "x_ambstcb", "m_ven", "x_ambstc"},
        {"=STCC", 115, "x_ambstcc", "m_ven", "x_ambstc"},
        {"=STCD", 116, "x_ambstcd", "m_ven", "x_ambstc"},
        {"=STCE", 117, "x_ambstce", "m_ven", "x_ambstc"},
        {"=STCF", 118, "x_ambstcf", "m_ven", "x_ambstc"},
        {"=STCK", 120, "x_ambstck", "m_ven", "x_ambstc"},
        {"=STCM", 121, "x_ambstcm", "m_ven", "x_ambstc"},
        {"=STCP", 122, "x_ambstcp", "m_ven", "x_ambstc"},
        {"=STCR", 123, "x_ambstcr", "m_ven", "x_ambstc"},
        {"=STCS", 124, "x_ambstcs", "m_ven", "x_ambstc"},
        {"=STCT", 125, "x_ambstct", "m_ven", "x_ambstc"},
        {"=STCU", 126, "x_ambstcu", "m_ven", "x_ambstc"},
        {"=STCX", 127, "x_ambstcx", "m_ven", "x_ambstc"},
        {"=STCI", 119, "x_ambstci", "m_ven", "x_ambstc"},
        {"=FOR", 128, "x_ambfor", "m_acq", nullptr},
        {"=FTR", 129, "x_ambftr", "m_acq", nullptr},
        {"=PAG", 130, "x_ambpag", "m_acq", nullptr},
        {"=STFA", 131, "x_ambstfa", "m_acq", "x_ambstf"},
        {"=STFC", 132, "x_ambstfc", "m_acq", "x_ambstf"},
        {"=STFD", 133, "x_ambstfd", "m_acq", "x_ambstf"},
        {"=STFE", 134, "x_ambstfe", "m_acq", "x_ambstf"},
        {"=STFF", 135, "x_ambstff", "m_acq", "x_ambstf"},
        {"=STFK", 137, "x_ambstfk", "m_acq", "x_ambstf"},
        {"=STFM", 138, "x_ambstfm", "m_acq", "x_ambstf"},
        {"=STFP", 139, "x_ambstfp", "m_acq", "x_ambstf"},
        {"=STFS", 140, "x_ambstfs", "m_acq", "x_ambstf"},
        {"=STFT", 141, "x_ambstft", "m_acq", "x_ambstf"},
        {"=STFU", 142, "x_ambstfu", "m_acq", "x_ambstf"},
        {"=STFX", 143, "x_ambstfx", "m_acq", "x_ambstf"},
        {"=STFI", 136, "x_ambstfi", "m_acq", "x_ambstf"},
        {"=ART", 144, "x_ambart", "m_mag", nullptr},
        {"=PRO", 145, "x_ambpro", "m_mag", nullptr},
        {"=BOL", 146, "x_ambbol1", "m_mag", "x_sca"},
        {"=SCA", 184, "x_ambbol2", "m_mag", "x_sca"},
        {"=ACQ", 147, "x_ambacq1", "m_mag", "x_car"},
        {"=CAR", 185, "x_ambacq2", "m_mag", "x_car"},
        {"=MAG", 148, "x_ambmag", "m_mag", nullptr},
        {"=BLE", 149, "x_ambble", "m_mag", nullptr},
        {"=BLA", 183, nullptr, "m_mag", nullptr},
        {"=ORC", 150, "x_amborc", "m_mag", nullptr},
        {"=ORF", 151, "x_amborf", "m_mag", nullptr},
        {"=DIS", 154, "x_ambdis", "m_mag", nullptr},
        {"=LAV", 152, "x_amblav", "m_mag", nullptr},
        {"=DEP", 153, "x_ambdep", "m_mag", nullptr},
        {"=PRE", 155, "x_ambpre", "m_mag", nullptr},
        {"=BAR", 168, "x_ambbar", "m_mag", nullptr},
        {"=STMA", 156, "x_ambstma", "m_mag", "x_ambstm"},
        {"=STME", 157, "x_ambstme", "m_mag", "x_ambstm"},
        {"=STMG", 158, "x_ambstmg", "m_mag", "x_ambstm"},
        {"=STMI", 159, "x_ambstmi", "m_mag", "x_ambstm"},
        {"=STML", 160, "x_ambstml", "m_mag", "x_ambstm"},
        {"=STMM", 161, "x_ambstmm", "m_mag", "x_ambstm"},
        {"=STMN", 162, "x_ambstmn", "m_mag", "x_ambstm"},
        {"=STMQ", 163, "x_ambstmq", "m_mag", "x_ambstm"},
        {"=STMR", 164, "x_ambstmr", "m_mag", "x_ambstm"},
        {"=STMS", 165, "x_ambstms", "m_mag", "x_ambstm"},
        {"=STMT", 166, "x_ambstmt", "m_mag", "x_ambstm"},
        {"=STMV", 167, "x_ambstmv", "m_mag", "x_ambstm"},
        {"=PIA", 169, "x_ambpia", "m_con", nullptr},
        {"=GIO", 170, "x_ambgio", "m_con", "x_gio"},
        {"=GIO", 332, "x_ambchi", "m_con", "x_gio"},
        {"=GIO", 333, "x_ambchb", "m_con", "x_gio"},
        {"=GIO", 334, "x_ambape", "m_con", "x_gio"},
        {"=CAS", 171, "x_ambcas", "m_con", nullptr},
        {"=IVA", 172, "x_ambiva", "m_con", nullptr},
        {"=CIV", 186, "x_dich1", "m_con", "x_dic"},
        {"=COP", 187, "x_dich2", "m_con", "x_dic"},
        {"=CBN", 188, "x_dich3", "m_con", "x_dic"},
        {"=BIL", 173, "x_ambbil", "m_con", nullptr},
        {"=BLC", 174, "x_ambblc", "m_con", nullptr},
        {"=STIG", 177, "x_ambstig", "m_con", "x_ambsti"},
        {"=STIM", 178, "x_ambstim", "m_con", "x_ambsti"},
        {"=STIP", 180, "x_ambstip", "m_con", "x_ambsti"},
        {"=STIS", 181, "x_ambstis", "m_con", "x_ambsti"},
        {"=STIC", 175, "x_ambstic", "m_con", "x_ambsti"},
        {"=STIF", 176, "x_ambstif", "m_con", "x_ambsti"},
        {"=STIN", 179, "x_ambstin", "m_con", "x_ambsti"},
        {"=FPA", 0, nullptr, nullptr, nullptr},
    };
    // Code that walks these rows has to test item, area and submenu for null before using them as
    // strings; "=FPA" has all three null.
    return items;
}

// Shares one number range with moduleItems(), and no position occurs in both lists: 331 and 335
// stand here, while 332 to 334 between them belong to the "=GIO" rows there. Choose a number that
// is free in both lists for a new entry, or two items would answer to the same right.
const std::vector<FixedItem>& fixedItems()
{
    // Array elements are written with their index, exactly as menuKey() would build them. The
    // position does not follow from the index and has to be looked up: "x_zul(4)" has 404 but
    // "x_zul(7)" has 406, and "x_kit(5)" has 378 because the three "x_kitt" items take 375 to 377.
    static const std::vector<FixedItem> items = {
        {"m_azi(1)", 201},  {"m_azi(2)", 202}, {"m_azi(3)", 203},  {"m_azi(4)", 204},
        {"m_azi(5)", 205},  {"x_impo", 301},   {"x_bgr", 302},     {"x_iva", 303},
        {"x_mas", 304},     {"x_pag", 305},    {"x_ban", 306},     {"x_tip", 307},
        {"x_cau", 308},     {"x_usr", 309},    {"x_cas", 311},     {"x_vet", 313},
        {"x_azz", 331},     {"x_ambchk", 335}, {"x_pro", 336},     {"x_bak", 337},
        {"x_res", 338},     {"x_ver", 339},    {"x_let", 340},     {"x_bem", 341},
        {"x_tab", 351},     {"x_etic", 352},   {"x_etif", 353},    {"x_etia", 354},
        {"x_etib", 355},    {"x_num", 356},    {"x_lft", 357},     {"x_lrf", 358},
        {"x_lpr", 359},     {"x_lpm", 360},    {"x_lbl", 361},     {"x_lor", 362},
        {"x_lof", 363},     {"x_prx", 364},    {"x_kit(0)", 371},  {"x_kit(1)", 372},
        {"x_kit(2)", 373},  {"x_kit(3)", 374}, {"x_kitt(1)", 375}, {"x_kitt(2)", 376},
        {"x_kitt(3)", 377}, {"x_kit(5)", 378}, {"s_sta", 391},     {"x_agg", 392},
        {"s_clc", 393},     {"x_zul(1)", 401}, {"x_zul(2)", 402},  {"x_zul(4)", 404},
        {"x_zul(5)", 405},  {"x_zul(7)", 406}, {"x_zul(8)", 407},
    };
    return items;
}

// Searches the module list first and then the fixed list. No key is in both, so the order does not
// affect the result. The comparison is exact, with case and index: "m_azi(3)" gives 203,
// "x_ambape" gives 334, and plain "m_azi" gives 0.
int rightsPosition(std::string_view key)
{
    // The item must be tested for null before the comparison, since a string_view cannot be
    // compared with a null pointer. That test also makes position 183 of "=BLA" unreachable by
    // key. A row with position 0 is passed over instead of ending the search, so such an item
    // could still get its position from the fixed list.
    for (const ModuleItem& m : moduleItems())
        if (m.item && m.position > 0 && key == m.item)
            return m.position;
    // No null or zero test is needed in this loop, because the fixed rows all have a key and a
    // positive position; a new row must keep to that.
    for (const FixedItem& f : fixedItems())
        if (key == f.item)
            return f.position;
    // Zero covers two cases that the caller cannot tell apart: a menu item that has no position,
    // such as "s_pwd" or the heading "m_ven", and a key that is not in the menu at all.
    return 0;
}

// Collapses the module list to one entry per code and returns a fresh copy, which the caller may
// change. Codes without a menu item are included, so "=BLA" and "=FPA" appear here although
// toolbarModule() turns them down.
std::vector<std::string> moduleCodes()
{
    std::vector<std::string> codes;
    // Comparing with the last code added is enough because equal codes are adjacent: the four
    // "=GIO" rows yield one entry. The empty test must come first, as back() on an empty vector is
    // undefined. The comparison is of text, not of pointers, because back() is a std::string.
    for (const ModuleItem& m : moduleItems())
        if (codes.empty() || codes.back() != m.code)
            codes.push_back(m.code);
    return codes;
}

// Accepts a code if the module list has an item for it, then finds the names either from a fixed
// exception or by building them from the code. The exceptions are needed where the item or program
// is not spelled like the code. "=cli" is refused because case counts, as is "CLI" without its
// equals sign.
std::optional<ToolbarModule> toolbarModule(std::string_view code)
{
    // Filled once, on the first call, by a lambda that runs on the spot, which lets the finished
    // set be const. The transparent comparator std::less<> allows find() to take the string_view
    // directly, without making a std::string for each lookup.
    static const std::set<std::string, std::less<>> known = [] {
        std::set<std::string, std::less<>> s;
        // Rows without an item are left out, so "=BLA" and "=FPA" count as unknown: there would be
        // no menu item to take the rights from. The repeated "=GIO" goes in once, as a set ignores
        // duplicates.
        for (const ModuleItem& m : moduleItems())
            if (m.item)
                s.insert(m.code);
        return s;
    }();
    // This has to stay ahead of the name building below. It guarantees a non-empty code that
    // begins with an equals sign, whereas substr(1) on an empty view would throw
    // std::out_of_range.
    if (known.find(code) == known.end())
        return std::nullopt;
    // The three tax communication codes match neither their item nor their program. The general
    // rule would turn "=CIV" into "x_ambciv" and "ambciv", which are not in menuTree(); the row
    // there is "x_dich1" with program "ambdiva". The names in these branches repeat the tree's and
    // have to be changed along with it.
    if (code == "=CIV")
        return ToolbarModule{"x_dich1", "ambdiva"};
    if (code == "=COP")
        return ToolbarModule{"x_dich2", "ambdope"};
    if (code == "=CBN")
        return ToolbarModule{"x_dich3", "ambdben"};
    // The two variants of goods issue and goods receipt start their program through the item,
    // which hands the variant over first.
    if (code == "=BOL")
        return ToolbarModule{"x_ambbol1", "ambbol"};
    // Shares its program with "=BOL", so the item is what tells the two variants apart:
    // "x_ambbol2" here against "x_ambbol1" there, each with its own rights position, 184 and 146.
    if (code == "=SCA")
        return ToolbarModule{"x_ambbol2", "ambbol"};
    if (code == "=ACQ")
        return ToolbarModule{"x_ambacq1", "ambacq"};
    // Same arrangement as for goods issue: "ambacq" serves both codes, with position 185 for
    // "x_ambacq2" and 147 for "x_ambacq1".
    if (code == "=CAR")
        return ToolbarModule{"x_ambacq2", "ambacq"};
    // For the remaining codes the names follow from the letters after the equals sign: "=STCA"
    // becomes "stca", then item "x_ambstca" and program "ambstca", as in menuTree(). "=GIO" leads
    // to "x_ambgio", the first of its four items. A new code whose item or program is spelled
    // differently needs its own branch above, because the result is not checked against the tree.
    const std::string rest = vb::lcase(code.substr(1));
    return ToolbarModule{"x_amb" + rest, "amb" + rest};
}

} // namespace amb::menus
