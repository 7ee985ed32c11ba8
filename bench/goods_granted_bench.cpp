// The goods-granted communication over 10,000 subjects with 5 goods each: the subjects grid of
// the main window filled from the name index, and the telematic file BIG00 of their 50,000
// marked goods (every subject's 200 slots read, as the communication reads them) written into
// a folder as the window writes it, beside the floor of reading the same goods file once. The goods
// past the fifth slot of a block are holes of the file, which read as empty slots. And the subjects
// grid over 3,000, 10,000 and 30,000 subjects (without goods) beside its floor, whose cells are
// checked to be the grid's before both are timed.

#include "bench/bench_company.h"
#include "bench/by_hand.h"
#include "bench/ours_and_floor.h"
#include "common/records/subject.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "platform/vb/scan.h"
#include "tax/ambdben/ambdben.h"
#include "tax/ambdben/goods_outputs.h"
#include "tax/ambdben/goods_telematic.h"
#include "tax/ambdben/program.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using amb::records::CounterSlot;
using amb::records::RecBene;
using amb::records::RecIndiceSog;
using amb::records::RecSoggetto;

constexpr long subjectCount = 10000;
constexpr int goodsEach = 5;

class Register
{
public:
    // `count` subjects, with five goods each when `goods`.
    explicit Register(long count = subjectCount, bool goods = true) : subjects_(count)
    {
        {
            auto soc = company_.archive<RecSoggetto>("ambrelo.soc");
            auto srs = company_.archive<RecIndiceSog>("ambrelo.srs");
            for (long n = 1; n <= subjects_; ++n) {
                RecSoggetto s;
                s.denominazione = "SOGGETTO " + std::to_string(100000 + n);
                s.nomepersona = "NOME";
                s.personafisica = n % 2 == 0 ? "1" : "0";
                s.sesso = "0";
                s.datanascita = "01/01/1970";
                s.codicefiscale = "RSSMRA80A01H501U";
                s.qualifica = std::to_string(n % 10);
                s.elencasoggetto = "1";
                soc.put(n, s);
                RecIndiceSog e;
                e.chiave = s.denominazione;
                e.numero = static_cast<int16_t>(n);
                srs.put(n, e);
            }
        }
        if (goods)
            putGoods();
        company_.setCounts({{CounterSlot::Soggetti, subjects_}});
        company_.start(program_);
    }
    ambdben::Program& program() { return *program_; }
    bench::Company& company() { return company_; }
    long subjects() const { return subjects_; }

private:
    void putGoods()
    {
        company_.putBlocks<RecBene>("ambrelo.ben", subjects_, goodsEach, [](long, int k) {
            RecBene b;
            b.descrizione = "BENE " + std::to_string(k);
            b.corrispettivo = "1.000";
            b.valoremercato = "2.000";
            b.datainizio = "01/01/2013";
            b.datafine = "31/12/2013";
            b.telaio = "ZFA12345678901234";
            b.elencabene = "1";
            b.tipobene = std::to_string(k % 6);
            b.utilizzo = std::to_string(1 + k % 3);
            b.contratto = std::to_string(k % 5);
            return b;
        });
        // The blocks are 200 slots: the goods file reaches the last one, the rest are holes.
        {
            auto ben = company_.archive<RecBene>("ambrelo.ben");
            RecBene last;
            last.utilizzo = "0";
            ben.put(subjects_ * 200, last);
        }
    }

    long subjects_;
    bench::Company company_;
    std::unique_ptr<ambdben::Program> program_;
};

Register& reg()
{
    return bench::companyOf<Register>(subjectCount);
}

void SubjectsGrid(benchmark::State& state)
{
    ambdben::Ambdben& w = reg().program().ambdben();
    for (auto _ : state)
        w.caricasoggetti();
    state.counters["rows"] = w.righeelenco();
}

// The folder the telematic file is written into, made on first use; `name` in it.
std::string outputFile(Register& r, const std::string& name)
{
    const std::string folder = r.company().installation().root() + "/uscita";
    vb::Err err;
    if (!vb::makeFolders(err, folder))
        throw std::runtime_error("cannot make " + folder + ": " + err.description());
    return folder + "/" + name;
}

void removeFile(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw std::runtime_error("cannot remove " + path);
}

// Ours as the window writes it: the file made into its work copy a part at a time and linked
// in place as `path` (not there before).
void writeOurs(Register& r, const std::string& path)
{
    ambdben::Ambdben& w = r.program().ambdben();
    vb::Err err;
    vb::WorkCopy copy(err, path);
    if (!ambdben::scriviFileBeni(copy, r.program().files(), w.numeri(), w.frontespizio(), "2013",
                                 "12345678903"))
        throw std::runtime_error("the goods cannot be read");
    if (!copy.create())
        throw std::runtime_error("cannot write " + path + ": " + err.description());
}

void TelematicFile(benchmark::State& state)
{
    const std::string path = outputFile(reg(), "ambrelo.txt");
    vb::Err err;
    for (auto _ : state) {
        writeOurs(reg(), path);
        state.PauseTiming();
        removeFile(path);
        state.ResumeTiming();
    }
    writeOurs(reg(), path);
    const long long bytes = vb::fileLength(err, path);
    removeFile(path);
    if (err) {
        state.SkipWithError(
            ("cannot read the length of " + path + ": " + err.description()).c_str());
        return;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The walk of the telematic file alone: every subject and block read, the marked goods
// decoded, no module made.
void GoodsWalk(benchmark::State& state)
{
    ambdben::Ambdben& w = reg().program().ambdben();
    ambdben::SubjectFiles& f = reg().program().files();
    long goods = 0;
    for (auto _ : state) {
        goods = 0;
        const bool read = ambdben::perBeniElencati(
            f, w.numeri(), [&](const RecSoggetto&, const RecBene&, bool) { ++goods; });
        benchmark::DoNotOptimize(read);
    }
    state.counters["goods"] = static_cast<double>(goods);
}

// The floor: the subjects and the goods file read once, in runs, with nothing decoded.
void ReadFloor(benchmark::State& state)
{
    ambdben::SubjectFiles& f = reg().program().files();
    std::size_t total = 0;
    for (auto _ : state) {
        total = f.soc.file().readRun(1, subjectCount).size();
        for (long n = 1; n <= subjectCount; ++n)
            total += f.ben.file().readRun((n - 1) * 200 + 1, 200).size();
        benchmark::DoNotOptimize(total);
    }
    state.counters["bytes"] = static_cast<double>(total);
}

// A register of subjects without goods, for the grid.
struct Subjects : Register
{
    explicit Subjects(long n) : Register(n, false) {}
};

// The grid's floor: the name index read once (its record numbers at their offset) and the
// subjects' file once, into memory kept from one fill to the next; of each subject it names its
// deleted flag and the five members the grid shows, decoded from its bytes; the cells by hand,
// written into the cells of the fill before (their room kept).
class SubjectsFloor
{
public:
    explicit SubjectsFloor(Subjects& r) : r_(r) {}

    void fill()
    {
        vb::Err err;
        vb::RandomFile file(err, RecSoggetto::length);
        if (!file.open(r_.company().companyFile("ambrelo.soc"), vb::Access::Read))
            throw std::runtime_error("the floor cannot open the subjects");
        const long records = static_cast<long>(
            (file.size() + RecSoggetto::length - 1) / RecSoggetto::length);
        if (!file.readRun(1, records, soc_) || err)
            throw std::runtime_error("the floor cannot read the subjects");
        const std::string_view soc = soc_;
        bench::FileRuns srs(r_.company().companyFile("ambrelo.srs"), RecIndiceSog::length,
                            srsRuns_);
        size_t used = 0;
        const auto cell = [&]() -> std::string& {
            if (used == cells_.size())
                cells_.emplace_back();
            return cells_[used++];
        };
        RecSoggetto s;
        for (long n = 1; n <= r_.subjects(); ++n) {
            const std::string_view e = srs.record(n);
            int16_t numero = 0;
            if (e.size() >= 62)
                std::memcpy(&numero, e.data() + 60, sizeof numero);
            if (numero <= 0)
                continue;
            const std::string_view b = bench::recordOf(soc, numero, RecSoggetto::length);
            int16_t eliminato = 0;
            if (b.size() >= 521)
                std::memcpy(&eliminato, b.data() + 519, sizeof eliminato);
            if (eliminato != 0)
                continue;
            vb::decodeMembers<RecSoggetto, &RecSoggetto::denominazione, &RecSoggetto::nomepersona,
                              &RecSoggetto::codicefiscale, &RecSoggetto::comunedomicilio>(b, s);
            bench::numberInto(cell(), n);
            cell() = s.denominazione;
            cell() = s.nomepersona;
            cell() = s.codicefiscale;
            cell() = s.comunedomicilio;
            cell() = b.size() > 218 && b[218] == '1' ? "SI" : "NO";
            cell().clear();
            bench::numberInto(cell(), numero);
        }
        cells_.resize(used);
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }

private:
    Subjects& r_;
    std::string soc_, srsRuns_;
    std::vector<std::string> cells_;
};

void SubjectsGridAgainstFloor(benchmark::State& state)
{
    Subjects& r = bench::companyOf<Subjects>(state.range(0));
    ambdben::Ambdben& w = r.program().ambdben();
    SubjectsFloor floor(r);
    bench::listAgainstFloor(
        state, [&] { w.caricasoggetti(); }, [&] { floor.fill(); },
        [&] {
            return w.righeelenco() == r.subjects() + 1 &&
                   bench::gridShows(w.elenco, floor.cells(), 8);
        },
        r.subjects(), "subjects");
}

// The telematic file's floor: the subjects' file read once and each listed subject's block of
// goods in one run, as ours reads it; of each subject its listing mark, and of a listed one and
// of each good that goes in only the bytes of the fields its module writes, taken as stored (the
// module writes them as stored); the module records written in place in one buffer of 512
// records, written out to a work copy beside the file each time it is full, as ours writes its
// parts; at the end the work copy goes to the disk (fsync) and is linked in place, as ours. The
// front page's two records are the same for every module and are made once, before the floor
// is timed.
class GoodsFileFloor
{
public:
    GoodsFileFloor(Register& r, const ambdben::FrontespizioBeni& f) : r_(r)
    {
        const std::string empty = ambdben::FileBeni(f, "2013", "12345678903").chiudi();
        header_ = empty.substr(0, empty.size() - record);
        cf_ = header_.substr(record + 1, 16);
        produttore_ = header_.substr(record + 73, 11);
        out_.reserve((perPart + 1) * record);
    }

    // The file written as `path` (not there before).
    void build(const std::vector<long>& numeri, const std::string& path)
    {
        vb::Err err;
        const std::string soc = vb::readFile(err, r_.company().companyFile("ambrelo.soc"));
        vb::RandomFile ben(err, RecBene::length);
        if (err || !ben.open(r_.company().companyFile("ambrelo.ben"), vb::Access::Read))
            throw std::runtime_error("the floor cannot read the subjects' files");
        std::string temp = path + ".floor.XXXXXX";
        fd_ = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd_ < 0 || ::fchmod(fd_, 0644) != 0)
            throw std::runtime_error("the floor cannot make its work copy");
        written_ = 0;
        out_ = header_;
        modules_ = 0;
        for (long n : numeri) {
            if (n <= 0)
                continue;
            const vb::RecordBytes<RecSoggetto> s(bench::recordOf(soc, n, RecSoggetto::length));
            if (bench::leadingNumber(s.stored<&RecSoggetto::elencasoggetto>()) != 1)
                continue;
            ben.readRun((n - 1) * 200 + 1, 200, block_);
            if (err)
                throw std::runtime_error("the floor cannot read the goods");
            for (long k = 0; k < 200; ++k) {
                const std::string_view bytes = bench::recordOf(block_, k + 1, RecBene::length);
                if (bytes.empty())
                    break;
                const vb::RecordBytes<RecBene> b(bytes);
                if (bench::leadingNumber(b.stored<&RecBene::elencabene>()) != 1 ||
                    bench::leadingNumber(b.stored<&RecBene::utilizzo>()) <= 0)
                    continue;
                module(s, b);
            }
        }
        const size_t z = out_.size();
        out_.append(record, ' ');
        out_[z] = 'Z';
        out_.replace(z + 15, 9, "000000001");
        out_.replace(z + 24, 9, digits(modules_, 9));
        out_.replace(z + 1897, 3, "A\r\n");
        writeOut();
        if (::fsync(fd_) != 0 || ::close(fd_) != 0 || ::link(temp.c_str(), path.c_str()) != 0 ||
            ::unlink(temp.c_str()) != 0)
            throw std::runtime_error("the floor cannot put its file in place");
    }

private:
    static constexpr size_t record = 1900;
    static constexpr size_t perPart = 512;

    void writeOut()
    {
        for (size_t done = 0; done < out_.size();) {
            const ssize_t n = ::pwrite(fd_, out_.data() + done, out_.size() - done,
                                       static_cast<off_t>(written_ + done));
            if (n <= 0)
                throw std::runtime_error("the floor cannot write its work copy");
            done += static_cast<size_t>(n);
        }
        written_ += out_.size();
        out_.clear();
    }

    // A number typed the Italian way ("1.000,50"), its thousands points dropped.
    static double italian(std::string_view t)
    {
        std::string plain;
        for (char c : t)
            if (c != '.' && c != ' ')
                plain.push_back(c == ',' ? '.' : c);
        return std::strtod(plain.c_str(), nullptr);
    }
    static std::string digits(long v, size_t width)
    {
        std::string d = std::to_string(v);
        return std::string(width > d.size() ? width - d.size() : 0, '0') + d;
    }

    void pair(const char* code, std::string_view value)
    {
        if (++pairs_ > ambdben::coppieMassime)
            return;
        const size_t at = base_ + 90 + static_cast<size_t>(pairs_ - 1) * 24;
        out_.replace(at, 8, code);
        out_.replace(at + 8, value.size(), value);
    }
    // As stored, its first 16 bytes, blanks after; and without outer blanks, `fill` in front,
    // its last 16.
    void stored(const char* code, std::string_view v) { pair(code, v.substr(0, 16)); }
    void right(const char* code, std::string_view v, char fill = ' ')
    {
        std::string_view t = bench::trimmedView(v);
        if (t.size() > 16)
            t = t.substr(t.size() - 16);
        std::string value(16 - t.size(), fill);
        value.append(t);
        pair(code, value);
    }
    void mark(const char* code, char c)
    {
        char value[16];
        std::memset(value, ' ', sizeof value);
        value[15] = c;
        pair(code, std::string_view(value, 16));
    }
    void date(const char* code, std::string_view v)
    {
        if (bench::trimmedView(v).empty()) {
            pair(code, "");
            return;
        }
        std::string value;
        value.append(v.substr(0, 2)).append(v.substr(3, 2)).append(v.substr(6, 4));
        pair(code, value);
    }

    void module(const vb::RecordBytes<RecSoggetto>& s, const vb::RecordBytes<RecBene>& b)
    {
        ++modules_;
        if (out_.size() >= perPart * record)
            writeOut();
        base_ = out_.size();
        pairs_ = 0;
        out_.append(record, ' ');
        out_[base_] = 'C';
        out_.replace(base_ + 1, 16, cf_);
        out_.replace(base_ + 17, 8, digits(modules_, 8));
        out_.replace(base_ + 73, 11, produttore_);
        out_.replace(base_ + 1897, 3, "A\r\n");
        stored("BG001001", s.stored<&RecSoggetto::codicefiscale>());
        const long qualifica = bench::leadingNumber(s.stored<&RecSoggetto::qualifica>());
        mark("BG001002", qualifica < 4 ? '1' : '2');
        const char lettera =
            static_cast<char>('A' + qualifica) == 'J' ? 'L' : static_cast<char>('A' + qualifica);
        pair("BG001003", std::string_view(&lettera, 1));
        if (bench::leadingNumber(s.stored<&RecSoggetto::personafisica>()) == 1) {
            stored("BG001004", s.stored<&RecSoggetto::denominazione>());
            stored("BG001005", s.stored<&RecSoggetto::nomepersona>());
            mark("BG001006",
                 bench::leadingNumber(s.stored<&RecSoggetto::sesso>()) == 0 ? 'M' : 'F');
            date("BG001007", s.stored<&RecSoggetto::datanascita>());
            stored("BG001008", s.stored<&RecSoggetto::luogonascita>());
            stored("BG001009", s.stored<&RecSoggetto::provnascita>());
            right("BG001010", s.stored<&RecSoggetto::statoestero>(), '0');
        } else {
            stored("BG001011", s.stored<&RecSoggetto::denominazione>());
            stored("BG001012", s.stored<&RecSoggetto::comunedomicilio>());
            stored("BG001013", s.stored<&RecSoggetto::provdomicilio>());
            right("BG001014", s.stored<&RecSoggetto::statoestero>());
        }
        stored("BG001015", s.stored<&RecSoggetto::cfsocio>());
        const std::string_view utilizzo = bench::trimmedView(b.stored<&RecBene::utilizzo>());
        if (utilizzo == "1") {
            mark("BG002001", '1');
        } else if (utilizzo == "2") {
            mark("BG002002", '1');
        } else {
            mark("BG002003", '1');
            date("BG002004", b.stored<&RecBene::datasubentro>());
        }
        date("BG003001", b.stored<&RecBene::datafinanziamento>());
        date("BG003002", b.stored<&RecBene::datainizio>());
        date("BG003003", b.stored<&RecBene::datafine>());
        const long contratto = bench::leadingNumber(b.stored<&RecBene::contratto>());
        mark(contratto < 1    ? "BG003004"
             : contratto == 1 ? "BG003005"
             : contratto == 2 ? "BG003006"
                              : "BG003007",
             '1');
        const std::string_view tipo = bench::trimmedView(b.stored<&RecBene::tipobene>());
        if (tipo == "0" || tipo == "1") {
            mark(tipo == "0" ? "BG004001" : "BG004002", '1');
            stored("BG004003", b.stored<&RecBene::telaio>());
        } else if (tipo == "2") {
            mark("BG005001", '1');
            right("BG005002", b.stored<&RecBene::metri>());
        } else if (tipo == "3") {
            mark("BG006001", '1');
            right("BG006002", b.stored<&RecBene::potenzakw>());
        } else if (tipo == "4") {
            mark("BG007001", '1');
            stored("BG007002", b.stored<&RecBene::comune>());
            stored("BG007003", b.stored<&RecBene::provincia>());
            stored("BG007004", b.stored<&RecBene::foglio>());
            stored("BG007005", b.stored<&RecBene::particella>());
        } else {
            mark("BG008001", '1');
        }
        right("BG009001", b.stored<&RecBene::corrispettivo>());
        right("BG009002", b.stored<&RecBene::valoremercato>());
        if (italian(b.stored<&RecBene::corrispettivo>()) > 499999)
            mark("BG009003", '1');
        if (contratto == 3 || contratto == 4) {
            right(contratto == 3 ? "BG010001" : "BG010002",
                  b.stored<&RecBene::importofinanziamento>());
            if (italian(b.stored<&RecBene::importofinanziamento>()) > 499999)
                mark("BG010003", '1');
        }
    }

    Register& r_;
    std::string header_, cf_, produttore_, out_, block_;
    int fd_ = -1;
    size_t written_ = 0;
    long modules_ = 0;
    size_t base_ = 0;
    int pairs_ = 0;
};

// The telematic file of 1,000, 3,000 and 10,000 subjects with five goods each written into its
// folder, beside its floor: the two files are checked to hold the same bytes first; each is
// removed, untimed, before the other is written, so that both write into the same folder.
void TelematicFileAgainstFloor(benchmark::State& state)
{
    Register& r = bench::companyOf<Register>(state.range(0));
    ambdben::Ambdben& w = r.program().ambdben();
    GoodsFileFloor floor(r, w.frontespizio());
    const std::string ours = outputFile(r, "ambrelo.txt");
    const std::string floors = outputFile(r, "floor.txt");
    const auto remove = [&] {
        removeFile(ours);
        removeFile(floors);
    };
    remove();
    writeOurs(r, ours);
    floor.build(w.numeri(), floors);
    vb::Err err;
    const std::string bytes = vb::readFile(err, ours);
    const std::string floorBytes = err ? std::string() : vb::readFile(err, floors);
    if (err) {
        state.SkipWithError(("cannot read " + err.file() + ": " + err.description()).c_str());
        return;
    }
    if (bytes != floorBytes) {
        state.SkipWithError("the floor's file is not ours");
        return;
    }
    remove();
    bench::pairedAgainstFloor(
        state, remove, [&] { writeOurs(r, ours); }, [&] { removeFile(ours); },
        [&] { floor.build(w.numeri(), floors); }, r.subjects() * goodsEach);
    remove();
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["goods"] = static_cast<double>(r.subjects() * goodsEach);
}

BENCHMARK(SubjectsGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(TelematicFile)->Unit(benchmark::kMillisecond);
BENCHMARK(GoodsWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(SubjectsGridAgainstFloor)->Apply(bench::atThreeSizes)->Iterations(7);
BENCHMARK(TelematicFileAgainstFloor)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace
