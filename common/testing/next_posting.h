#pragma once
// For a crash test of a save that posts or cancels stock movements: another program's posting
// of one movement through the warehouse's writer, which finishes what a killed change of the
// movements left to do (the cancellations a marker past the count names) before it writes.
//
//     ambtest::postAnIssue(companyFolder, 45000.5, 1);   // one of article 1 issued

#include "common/archives/counters_file.h"
#include "common/archives/warehouse_movements.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"

#include <gtest/gtest.h>

#include <string>

namespace ambtest {

// An issue of one of article `articolo` under `stamp`, posted in the company folder `folder`.
inline void postAnIssue(const std::string& folder, double stamp, int16_t articolo)
{
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    ASSERT_TRUE(tot.open(folder + "/ambrelo.tot") && mag.open(folder + "/ambrelo.mag") &&
                art.open(folder + "/ambrelo.art"))
        << err.description();
    amb::records::RecMovMag m;
    m.data = "20240318";
    m.descrizione = "Scarico di magazzino";
    m.marcatempo = stamp;
    m.articolo = articolo;
    m.quantita = 1;
    m.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Scarico);
    const amb::archives::MovementPlace at = amb::archives::addIssue(tot, mag, art, m);
    EXPECT_TRUE(at) << at.failed;
    EXPECT_FALSE(err) << err.description();
}

} // namespace ambtest
