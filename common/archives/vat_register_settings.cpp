/*
 * Maps each line of two small text files to a fixed slot in an array member, and back. Both
 * readers go through righeDi(), so a failed read returns before any member is touched. For the
 * flags, righe() and daRighe() hold the same line arithmetic in opposite directions and must
 * change together, or values read would be written back to other lines.
 */
#include "common/archives/vat_register_settings.h"

#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/textfile.h"

#include <cmath>
#include <vector>

namespace amb::archives {

namespace {

// The lines of a settings file; true also for a missing file (no lines).
bool righeDi(vb::Err& err, const std::string& path, std::vector<std::string>& lines)
{
    // A separate error lets a missing file be cleared without touching `err`, which is assigned
    // only on a real failure.
    vb::Err local;
    lines = vb::readTextFile(local, path);
    vb::clearIfMissing(local);
    if (local) {
        err = std::move(local);
        lines.clear();
        return false;
    }
    return true;
}

} // namespace

bool IntestazioneIva::leggi(vb::Err& err, const std::string& path)
{
    std::vector<std::string> lines;
    if (!righeDi(err, path, lines))
        return false;
    lette = static_cast<int>(std::min<std::size_t>(lines.size(), righe.size()));
    for (int i = 0; i < lette; ++i)
        righe[static_cast<std::size_t>(i)] = lines[static_cast<std::size_t>(i)];
    return true;
}

bool IntestazioneIva::scrivi(vb::Err& err, const std::string& path) const
{
    // All three lines are written whatever `lette` says.
    return vb::writeTextFile(err, path, {righe.begin(), righe.end()});
}

int FlagCodiciIva::numero(const std::string& valore)
{
    const double v = vb::val(valore);
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined. The fraction is dropped: 2.9 gives 2.
    return std::isfinite(v) && std::fabs(v) < 1e9 ? static_cast<int>(v) : 0;
}

std::array<std::string, FlagCodiciIva::righeFile> FlagCodiciIva::righe() const
{
    std::array<std::string, righeFile> out;
    // Row 0 is left out. n = 1 fills indexes 0-3 and 64-65, n = 16 fills 60-63 and 94-95, so the
    // blocks meet without overlap.
    for (std::size_t n = 1; n <= 16; ++n) {
        const std::size_t a = 4 * n - 4; // line 4n - 3, counted from 0
        out[a] = flagaliquote[n][senzaIvaVendite];
        out[a + 1] = flagaliquote[n][senzaIvaAcquisti];
        out[a + 2] = flagesenzioni[n][0];
        out[a + 3] = flagesenzioni[n][1];
        const std::size_t b = 62 + 2 * n; // line 63 + 2n, counted from 0
        out[b] = flagaliquote[n][beniStrumentaliVendite];
        out[b + 1] = flagaliquote[n][beniStrumentaliAcquisti];
    }
    return out;
}

void FlagCodiciIva::daRighe(const std::string* lines, std::size_t count)
{
    // With `count` 10, position 3 takes indexes 8 and 9 and keeps its other four values.
    auto take = [&](std::size_t index, std::string& into) {
        if (index < count)
            into = lines[index];
    };
    for (std::size_t n = 1; n <= 16; ++n) {
        const std::size_t a = 4 * n - 4;
        take(a, flagaliquote[n][senzaIvaVendite]);
        take(a + 1, flagaliquote[n][senzaIvaAcquisti]);
        take(a + 2, flagesenzioni[n][0]);
        take(a + 3, flagesenzioni[n][1]);
        const std::size_t b = 62 + 2 * n;
        take(b, flagaliquote[n][beniStrumentaliVendite]);
        take(b + 1, flagaliquote[n][beniStrumentaliAcquisti]);
    }
}

bool FlagCodiciIva::leggi(vb::Err& err, const std::string& path)
{
    std::vector<std::string> lines;
    if (!righeDi(err, path, lines))
        return false;
    daRighe(lines.data(), std::min<std::size_t>(lines.size(), righeFile));
    return true;
}

bool FlagCodiciIva::scrivi(vb::Err& err, const std::string& path) const
{
    const auto lines = righe();
    return vb::writeTextFile(err, path, {lines.begin(), lines.end()});
}

} // namespace amb::archives
