#pragma once
// Documents of goods held for others (deposits, processing entries) stored on company 000 of a
// test through the suite's own writer, for the tests that read them back:
//
//     amb::archives::DocumentoCustodia d = ambtest::custodia("7", 2, "20240315", "CONTO VISIONE");
//     d.documento.righe[1] = {...};
//     const long block =
//         ambtest::storeCustody(install(), amb::archives::varianteDeposito, "ambrelo.dep", d);

#include "common/archives/counters_file.h"
#include "common/archives/custody_documents.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "common/records/order_row.h"
#include "platform/vb/archive.h"
#include "platform/vb/installation.h"

#include <gtest/gtest.h>

#include <string>

namespace ambtest {

// A document numbered `numero` of customer `cliente` dated `data` ("yyyymmdd"), due a month
// later, with `riferimento` as the first line of its references and no rows.
inline amb::archives::DocumentoCustodia custodia(const std::string& numero, int16_t cliente,
                                                 const std::string& data,
                                                 const std::string& riferimento)
{
    amb::archives::DocumentoCustodia d;
    d.documento.numero = numero;
    d.documento.data = data;
    d.documento.dataevasione = data;
    d.documento.cliente = cliente;
    d.documento.testi[0][0] = riferimento;
    d.riferimento = "DDT " + numero;
    return d;
}

// Stores `d` as the variant's next document of archive `file` (its movements and stock too)
// and returns its block; a refused save fails the test and returns 0.
inline long storeCustody(const vb::Installation& install, const amb::archives::VarianteCustodia& v,
                         const std::string& file, const amb::archives::DocumentoCustodia& d)
{
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecRigaOrd> arc(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    if (!tot.open(install.companyFile(0, "ambrelo.tot")) ||
        !arc.open(install.companyFile(0, file)) ||
        !mag.open(install.companyFile(0, "ambrelo.mag")) ||
        !art.open(install.companyFile(0, "ambrelo.art"))) {
        ADD_FAILURE() << "cannot open the archives of " << file;
        return 0;
    }
    amb::archives::ArchiviCustodia a{tot, arc, mag, art, [&install](const std::string& name) {
                                         return install.companyFile(0, name);
                                     }};
    const long articoli = tot.read(amb::records::CounterSlot::Articoli).count;
    const auto e = amb::archives::nuovodocumentocustodia(a, v, d, articoli, 45366.5);
    EXPECT_TRUE(e) << e.messaggio;
    return e ? e.block : 0;
}

} // namespace ambtest
