#pragma once
// A statistics program: the monthly comparison of the working company with a second company
// of the installation (normally the one holding the previous year), over the issued invoices
// (ambkstv1), the received invoices (ambksta1) or the customer issues of the warehouse
// (ambkstm1). One frame fed the program's variant.
//
// Windows:
//   Statistica (named as the program)  the grid, the chart, the filters and the printout.
// Files: the working company's archives of the variant opened for reading at the start
// (counters with customers, issued invoices and their second records; or suppliers and
// received invoices; or customers, articles and movements); the same archives of the
// comparison company while the comparison is on; the code tables and the PDF settings read
// at the start.

#include "common/program/skeleton.h"
#include "kits/kitstat/monthly.h"
#include "kits/kitstat/variant.h"

#include <string>

namespace amb::kitstat {

class Statistica;

class Program : public program::Skeleton<program::NoFiles>
{
public:
    // `arguments`: the launch text after the program path (token and company).
    Program(forms::Host& host, vb::Installation install, std::string arguments,
            const Variante& variante);
    ~Program();

    Statistica& statistica() { return *statistica_; }
    const Variante& variante() const { return variante_; }

    // The working company's archives and the comparison company's.
    StatArchives corrente;
    StatArchives confronto;

private:
    const Variante& variante_;
    Statistica* statistica_ = nullptr;
};

} // namespace amb::kitstat
