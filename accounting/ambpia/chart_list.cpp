/*
 * Turns group, ledger and account numbers into the fixed-width texts of the chart list, and tells
 * a group's nature and whether a name or code counts.
 */
#include "accounting/ambpia/chart_list.h"

#include "common/docedit/window_behaviour.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambpia {

bool nomepresente(const std::string& nome)
{
    return !vb::trim(amb::docedit::filtratesto(nome)).empty();
}

std::string cifre(long n, int width)
{
    // Keeps the last `width` digits: 7 in two digits gives "07", 123 gives "23".
    return vb::right(std::string(static_cast<size_t>(width), '0') + std::to_string(n),
                     static_cast<long>(width));
}

std::string etichettagruppo(int gruppo, const std::string& nome)
{
    return cifre(gruppo, 2) + " " + vb::padRight(nome, 40);
}

std::string etichettamastro(int gruppo, int mastro, const std::string& nome)
{
    return cifre(gruppo, 2) + "." + cifre(mastro, 2) + " " + vb::padRight(nome, 40);
}

int natura(int gruppo)
{
    return gruppo <= 25 ? 0 : gruppo <= 50 ? 1 : 2;
}

int primogruppo(int natura)
{
    static constexpr int first[3] = {1, 26, 51};
    return first[natura];
}

int ultimogruppo(int natura)
{
    static constexpr int last[3] = {25, 50, 99};
    return last[natura];
}

bool codicevalido(const std::string& codice)
{
    // Val stops at the first character that is no number, so "02060001X" counts as 2060001 and
    // passes, while "ABC" gives 0.
    const double v = vb::val(codice);
    return v != 0 && v <= 99999999;
}

} // namespace ambpia
