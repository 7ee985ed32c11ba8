#pragma once
// The goods issue program: goods sent to a customer with a transport document (DDT), one issue
// movement per row, the DDT registered, printed and handed to the PDF program.
//
// Windows:
//   ambbol   "Scarico di magazzino": the customer, browsed, searched or picked, and the
//            transport data of the DDT.
//   ambbola  the rows of the DDT, posted and registered on "Conferma".
//   ambsel   "Selezione cliente": the customer list of the start window (caller 2).
// The kind comes with the start, on its launch line (launch::modalitaConsegnata): "1" a sale
// (the movements count in the sales progressives, the DDT is to be invoiced), anything else an
// issue that only moves stock, its DDT not to be invoiced.

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/docedit/document_files.h"
#include "common/docedit/movement_rows.h"
#include "common/program/skeleton.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>

namespace ambbol {

// The archives of the program (`apriarchivi`), each opened whatever happened to the others.
using BolFiles = amb::docedit::DdtFiles;

class Ambbol;
class Ambbola;

// The caller code of the customer list opened by the start window.
inline constexpr int16_t chiamanteInizio = 2;

class Program : public amb::program::Skeleton<BolFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    long clientescelto = 0;      // the customer handed to the rows window
    int primaattivazione = 0;    // 0: the rows window has not been set up for this hand-over
    double marcatempoddt = 0;    // the stamp of the last confirmation's movements

    // A sale: the movements count in the progressives and the DDT is to be invoiced.
    bool vendita() const { return modalita == "1"; }

    Ambbol& ambbol() { return *ambbol_; }
    Ambbola& ambbola() { return *ambbola_; }

private:
    Ambbol* ambbol_ = nullptr;
    Ambbola* ambbola_ = nullptr;
};

// The caption of the two windows by kind.
std::string titolo(const Program& program);

} // namespace ambbol
