/*
 * Locks a company's archives between programs through byte ranges of one lock file beside the
 * company's folder, and names the windows that stand in the way. A program first takes the shared
 * hold, which also enlists its saves in the copies' gate; work that needs the company alone then
 * turns that same hold exclusive, or takes a lock of its own when there is none. Windows also lock
 * one mark byte each and write their caption in the matching room of the file. A refused program
 * probes those marks, reads the rooms of the held ones and can put the captions into its refusal
 * text.
 */
#include "common/archives/company_use.h"

#include "common/archives/company_copy.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"
#include "platform/vb/save_gate.h"
#include "platform/vb/strings.h"

#include <algorithm>

#include <utility>

namespace amb::archives {

// Only the last slash counts: "dati/ambaz0.000/ambrelo.tot" gives "dati/ambaz0.000.lck", whatever
// the file's own name.
std::string companyHoldPath(const std::string& countersPath)
{
    const std::string::size_type slash = countersPath.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string(".") : countersPath.substr(0, slash);
    return folder + ".lck";
}

vb::FileLock useCompany(vb::Err& err, const std::string& countersPath)
{
    // The hold lasts as long as the returned lock, so the caller keeps it for as long as it uses
    // the archives.
    vb::FileLock use =
        vb::FileLock::onLockFile(err, companyHoldPath(countersPath), vb::LockMode::Shared);
    // From now on this program's saves into the company's folder hold the copies' gate.
    if (use.locked()) {
        const std::string::size_type slash = countersPath.find_last_of('/');
        const std::string folder =
            slash == std::string::npos ? std::string(".") : countersPath.substr(0, slash);
        vb::enlistGate(folder, companyHoldPath(countersPath), copyUnderWayText(folder));
    }
    return use;
}

vb::FileLock companyAlone(vb::Err& err, const std::string& countersPath)
{
    return vb::FileLock::onLockFile(err, companyHoldPath(countersPath), vb::LockMode::Exclusive,
                                    vb::LockWait{1, 0});
}

CompanyAlone::CompanyAlone(vb::Err& err, vb::FileLock& use, const std::string& countersPath)
    : path_(companyHoldPath(countersPath))
{
    // With no hold to turn, the lock is this object's own and goes with it; turned_ stays null, so
    // the destructor changes nothing in `use`.
    if (!use.locked()) {
        own_ = companyAlone(err, countersPath);
        byAnother_ = !own_.locked() && own_.heldByAnother();
        return;
    }
    // Only the address of `use` is kept: the caller's lock must stay in place and outlive this
    // object, whose destructor turns it back to shared.
    if (use.changeMode(err, path_, vb::LockMode::Exclusive))
        turned_ = &use;
    else
        byAnother_ = use.heldByAnother();
}

CompanyAlone::~CompanyAlone()
{
    // Back to the program's hold: a shared lock over the exclusive one is always had, so the
    // company is never let go between the two.
    if (turned_) {
        vb::Err err;
        if (!turned_->changeMode(err, path_, vb::LockMode::Shared))
            err.dismiss("the hold stays exclusive: other programs are kept out until this ends");
    }
}

// The source's turned_ is emptied, so that its destructor does not turn the hold back to shared
// while the new object still counts on it.
CompanyAlone::CompanyAlone(CompanyAlone&& other) noexcept
    : turned_(std::exchange(other.turned_, nullptr)), byAnother_(other.byAnother_),
      path_(std::move(other.path_)), own_(std::move(other.own_))
{
}

bool CompanyAlone::held() const
{
    return turned_ != nullptr || own_.locked();
}

namespace {

// The marks of the lock file: byte `firstMark` + k, after the hold's byte and the copies'
// gate's bytes, and the room of each, of `markRoom` bytes from `firstRoom` + k x `markRoom`,
// after the gate's room.
constexpr int marks = 32;
constexpr long long firstMark = vb::gateBytesEnd;
constexpr long long firstRoom = 512;
// Captions are written inside the lock file itself, so a room must never overlap the bytes the
// gate uses for its own text.
static_assert(firstRoom >= vb::gateRoomEnd);
constexpr std::size_t markRoom = 128;

// Room 0 starts at 512, room 2 at 512 + 2 x 128 = 768, and the last, 31, at 4480.
long long roomOf(int k)
{
    return firstRoom + static_cast<long long>(k) * static_cast<long long>(markRoom);
}

} // namespace

bool WindowMark::set(const std::string& countersPath, const std::string& caption)
{
    // An earlier mark goes first, so one object holds at most one mark, and a call that fails
    // leaves the window with none.
    mark_.release();
    const std::string path = companyHoldPath(countersPath);
    // Cut and padded with blanks to exactly 128 bytes, so that the write covers the whole of a
    // longer caption left there before and stays out of the next room.
    std::string room = vb::toCp1252(caption).substr(0, markRoom);
    room.resize(markRoom, ' ');
    for (int k = 0; k < marks; ++k) {
        vb::Err err;
        vb::FileLock mark(err, path, firstMark + k, 1, vb::LockMode::Exclusive, vb::LockWait{1, 0});
        if (!mark.locked()) {
            err.dismiss("a mark another window holds: the next one is tried");
            continue;
        }
        // Written only once the mark is held, so two windows never write the same room; on failure
        // the local lock goes on return and the mark is free again.
        if (!vb::writeFileRange(err, path, roomOf(k), room)) {
            err.dismiss("the window goes unnamed: a refusal then says the other desks");
            return false;
        }
        mark_ = std::move(mark);
        return true;
    }
    return false;
}

std::vector<std::string> windowsHolding(const std::string& countersPath)
{
    const std::string path = companyHoldPath(countersPath);
    std::vector<std::string> captions;
    for (int k = 0; k < marks; ++k) {
        vb::Err err;
        {
            // A mark is tested by trying to take it; one that was free is let go at the end of
            // this block, before the next is tried.
            const vb::FileLock probe(err, path, firstMark + k, 1, vb::LockMode::Exclusive,
                                     vb::LockWait{1, 0});
            if (probe.locked() || !probe.heldByAnother()) {
                err.dismiss("a free mark, or a lock file that cannot be looked at: no name");
                continue;
            }
        }
        err.dismiss("the mark is held: its room names the window");
        const std::string caption =
            vb::trim(vb::fromCp1252(vb::readFileRange(err, path, roomOf(k), markRoom)));
        err.dismiss("a room that cannot be read names nothing");
        // Windows with the same caption are named once, and a blank room adds no name.
        if (!caption.empty() &&
            std::find(captions.begin(), captions.end(), caption) == captions.end())
            captions.push_back(caption);
    }
    return captions;
}

std::string companyInUseText(const std::string& work, int company,
                             const std::vector<std::string>& here)
{
    std::string text = "Prima di procedere " + work +
                       " è necessario chiudere i programmi di Ambrelo in uso sull'azienda " +
                       vb::Installation::companyCode(company);
    if (here.empty())
        return text + ", anche sugli altri computer.";
    for (std::size_t i = 0; i < here.size(); ++i)
        text += (i == 0 ? ": " : ", ") + here[i];
    return text + ".";
}

} // namespace amb::archives
