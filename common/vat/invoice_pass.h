#pragma once
// The counters and the invoices of one company, and the one pass over an archive pair that
// every VAT computation runs: the VAT settlement and the annual VAT communication count the
// records this pass hands them through the rules of vat_rules.h.
//
//     amb::vat::InvoiceArchives a(err);
//     a.open(install, company);
//     long n = 0;
//     if (!amb::vat::conteggio(a.tot, CounterSlot::FattureEmesse, n) ||
//         !amb::vat::passoFatture(a.fte, a.f2e, n, [&](long, const RecFattura& h,
//                                                      const RecFattura2& h2, auto, auto) {...}))
//         ...   // the failure in the archives' Err, naming the file

#include "common/archives/counters_file.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "common/vat/vat_rules.h"
#include "platform/vb/archive.h"
#include "platform/vb/checked_runs.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>
#include <string_view>
#include <utility>

namespace amb::vat {

// The counters and the invoices of one company, opened shared; a file that cannot be opened
// stays closed and reads through it give nothing.
struct InvoiceArchives
{
    explicit InvoiceArchives(vb::Err& e) : tot(e), fte(e), f2e(e), ftr(e), f2r(e) {}
    void open(const vb::Installation& install, int company);
    void close();

    amb::archives::CountersFile tot;            // slots 7 (issued), 10 (received)
    vb::Archive<amb::records::RecFattura> fte;  // issued invoices, header
    vb::Archive<amb::records::RecFattura2> f2e; // issued invoices, second part
    vb::Archive<amb::records::RecFattura> ftr;  // received invoices, header
    vb::Archive<amb::records::RecFattura2> f2r; // received invoices, second part
    // The memory of a pass's runs of headers and of second parts, kept from one pass over these
    // archives to the next (passoFatture with buffers); one pass at a time uses them.
    std::string runsTestate, runsSeconde;
};

// The count of a counters slot; false when it cannot be read (the failure in the file's Err).
[[nodiscard]] bool conteggio(amb::archives::CountersFile& tot, amb::records::CounterSlot slot,
                             long& count);

// One pass over records 1 .. count of a header archive and its second parts, each pair read
// from runs and decoded only in the members the VAT rules read of it, into one header and one
// second part reused by every invoice (an older second part cleaned by azzerafattura2);
// `conta(n, h, h2, bytesH, bytesH2)` takes each pair with the bytes read, for what a list
// shows of it. False at the first record that cannot be read, the failure in the archives'
// Err.
// The same pass reading its runs into `runsTestate` and `runsSeconde`, whose memory the caller
// keeps from one pass to the next (InvoiceArchives holds a pair), and handing to `conta` only the
// invoices `serve(h)` takes on their header: of the others the second part is read (a failed
// read fails the pass as before) but not decoded.
template <class Serve, class Conta>
[[nodiscard]] bool passoFatture(vb::Archive<amb::records::RecFattura>& testate,
                                vb::Archive<amb::records::RecFattura2>& seconde, long count,
                                Serve serve, Conta conta, std::string& runsTestate,
                                std::string& runsSeconde)
{
    vb::CheckedRuns<amb::records::RecFattura> runsH(testate, count, 1024, runsTestate);
    vb::CheckedRuns<amb::records::RecFattura2> runsH2(seconde, count, 1024, runsSeconde);
    amb::records::RecFattura h;
    amb::records::RecFattura2 h2;
    for (long n = 1; n <= count; ++n) {
        std::string_view bytesH;
        if (!runsH.bytes(n, bytesH))
            return false;
        membriTestata(bytesH, h);
        std::string_view bytesH2;
        if (!runsH2.bytes(n, bytesH2))
            return false;
        if (!serve(static_cast<const amb::records::RecFattura&>(h)))
            continue;
        membriSeconda(bytesH2, h, h2);
        azzerafattura2(h2);
        conta(n, h, h2, bytesH, bytesH2);
    }
    return true;
}

template <class Conta>
[[nodiscard]] bool passoFatture(vb::Archive<amb::records::RecFattura>& testate,
                                vb::Archive<amb::records::RecFattura2>& seconde, long count,
                                Conta conta)
{
    std::string runsTestate, runsSeconde;
    return passoFatture(
        testate, seconde, count, [](const amb::records::RecFattura&) { return true; },
        std::move(conta), runsTestate, runsSeconde);
}

} // namespace amb::vat
