#pragma once
// The archives the supplier program holds open for its whole run, opened shared on the
// company folder (a missing file is created empty by the open), and the look-ups the
// supplier window makes in them.

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/records/account.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "common/records/order_row.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>

namespace ambfor {

struct SupplierFiles
{
    explicit SupplierFiles(vb::Err& e)
        : err(e), tot(e), fornitori(e), srf(e), con(e), ftr(e), f2r(e), orf(e), mag(e),
          suppliers(fornitori, srf, tot)
    {
    }
    // Opens every archive of the company (errors recorded and ignored).
    void open(const vb::Installation& install, int company);
    void close();

    vb::Err& err;
    amb::archives::CountersFile tot;
    vb::Archive<amb::records::RecFornitore> fornitori; // ambrelo.for
    vb::Archive<amb::records::RecIndice> srf;
    vb::Archive<amb::records::RecConto> con;
    vb::Archive<amb::records::RecFattura> ftr;  // received invoices
    vb::Archive<amb::records::RecFattura2> f2r; // their second records
    vb::Archive<amb::records::RecRigaOrd> orf;  // supplier orders
    vb::Archive<amb::records::RecMovMag> mag;
    amb::archives::MasterArchive<amb::archives::SupplierMaster> suppliers;
};

// Which documents still refer to a supplier, in the order they are checked.
enum class Reference {
    None,
    Invoice,
    Movement,
    Order,
    Unreadable, // a document that cannot be read: the error is in the files' Err
};

// Looks for a document that refers to supplier record `numero`: received invoices (deleted
// ones too), warehouse loads (an unload names a customer) and the headers of supplier orders;
// stops at the first found, or at the first that cannot be read.
Reference findReference(SupplierFiles& files, long numero);

// The refusal message of a reference.
std::string referenceMessage(Reference r);

// What the cards show of a received invoice: its total over the twelve VAT lines (taxable,
// VAT and exempt amounts of lines 1 to 8 in the header, 9 to 12 in the second record),
// negative for a credit note.
double invoiceTotal(const amb::records::RecFattura& header,
                    const amb::records::RecFattura2& second);
// Whether the invoice has a stored PDF copy: a path of printable characters in a second
// record written in its current layout.
bool storedPdf(const amb::records::RecFattura2& second);
// A "yyyymmdd" date as "dd/mm/yyyy", character by character (a blank date gives blanks).
std::string dataMostrata(const std::string& yyyymmdd);

} // namespace ambfor
