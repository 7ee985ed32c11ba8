/*
 * Walks the article archive block by block, cuts each block into records, drops the unusable ones
 * and adds a text entry for the rest. Dropped records leave no gap in the list, so an entry's
 * position is not its record number; the number closing its text is.
 */
#include "common/docedit/article_list.h"

#include "common/docedit/window_behaviour.h"
#include "common/records/article.h"
#include "platform/forms/application.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"

namespace amb::docedit {

namespace {

constexpr int perBlock = 20;
constexpr int deletedOffset = 325;

// Padding comes before the cut, so short and long texts alike end up `width` characters long.
std::string fixed(const std::string& s, long width)
{
    return vb::left(vb::padRight(s, width), width);
}

} // namespace

std::string voceArticolo(const records::RecArticolo& a, long numero, int modo, int spazi)
{
    const std::string codice = fixed(a.codice, 15);
    const std::string descrizione = fixed(a.descrizione, 40);
    const std::string head =
        modo == 1 ? descrizione + " - " + codice : codice + " - " + descrizione;
    return head + std::string(static_cast<size_t>(spazi), ' ') + " " + std::to_string(numero);
}

void caricaarticoli(forms::ListBox& List1, vb::RandomFile& blocchi, archives::CountersFile& tot,
                    int modo, int spazi)
{
    forms::Application& app = List1.form().app();
    app.setMousePointer(forms::MousePointer::Hourglass);
    const long n = tot.read(records::CounterSlot::Articoli).count;
    List1.clear();
    const size_t length = static_cast<size_t>(records::RecArticolo::length);
    for (long block = 1; block <= n / perBlock + 1; ++block) {
        bool exists = false;
        const std::string bytes = blocchi.read(block, &exists);
        if (!exists)
            break;
        for (int k = 0; k < perBlock; ++k) {
            const std::string slice = bytes.substr(static_cast<size_t>(k) * length, length);
            // The size test comes first: a slice cut short has no flag byte to look at.
            if (slice.size() < length || slice[deletedOffset] != 0)
                continue;
            const auto a = vb::decodeRecord<records::RecArticolo>(slice);
            if (vb::trim(filtratesto(a.codice)).empty())
                continue;
            // Records count from 1 across blocks: block 3 with k = 4 is 20 * 2 + 4 + 1 = 45.
            List1.addItem(voceArticolo(a, perBlock * (block - 1) + k + 1, modo, spazi));
        }
    }
    app.setMousePointer(forms::MousePointer::Default);
}

} // namespace amb::docedit
