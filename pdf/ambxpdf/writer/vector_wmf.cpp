/*
 * Walks the metafile's records once and collects content-stream lines in d_. For each record,
 * run() points params_ and words_ at its parameters and record() acts on them through word(),
 * signedWord() and byte(). Created pens and brushes wait in slots_; selecting one writes its
 * colour and line style and leaves the flags from which paint() picks its operator. Window records
 * are held back until the first selection or drawing, when the placement goes out ahead of it.
 * run() moves d_ out, so a Metafile serves one call.
 */
#include "pdf/ambxpdf/writer/vector_wmf.h"

#include "pdf/ambxpdf/writer/colour.h"
#include "pdf/ambxpdf/writer/image_bytes.h"

namespace pdf {
namespace {

enum Function : unsigned {
    kEof = 0x0000,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetPolyFillMode = 0x0106,
    kCreatePen = 0x02FA,
    kCreateBrush = 0x02FC,
    kDeleteObject = 0x01F0,
    kSelectObject = 0x012D,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kPolyPolygon = 0x0538,
};

// These objects write nothing, but they must still take a slot: selections and deletions name
// objects by index, and leaving one out would shift the later ones.
bool createsOtherObject(unsigned f) {
    switch (f) {
    case 0x00F7: case 0x00F8: case 0x0142: case 0x01F9: case 0x02FB: case 0x02FD: case 0x06FE: case 0x06FF:
        return true;
    default:
        return false;
    }
}

// kind is 'P' for a pen, 'B' for a brush and 'D' for any other object, whose selection writes
// nothing.
struct Slot {
    bool free = false;
    char kind = 'D';
    unsigned style = 0;
    float width = 0;
    unsigned red = 0, green = 0, blue = 0;
};

class Metafile {
public:
    Metafile(std::string_view bytes, const VectorTarget& target) : r_(bytes), target_(target) {}

    VectorDrawing run() {
        const bool placeable = r_.u32le(0) == 0x9AC6CDD7;
        // A placeable header puts 22 bytes before the standard 18, so the records start at byte 40
        // instead of 18.
        std::size_t pos = placeable ? 40 : 18;
        if (r_.overrun() || !r_.has(0, pos)) {
            fail("Input past end of file: the metafile header is cut off");
            return std::move(d_);
        }
        d_.lines.push_back("q");
        while (r_.has(pos, 6)) {
            const std::uint32_t size = r_.u32le(pos);
            const unsigned function = r_.u16le(pos + 4);
            if (function == kEof) break;
            // size counts 16-bit words, its own three header words included: a polygon of 4 points
            // has 3 + 1 + 8 = 12 words, so words_ is 9 and pos moves 24 bytes. Below 3 the
            // subtraction would wrap around, and a size of 0 would leave pos standing still.
            if (size < 3 || !r_.has(pos, static_cast<std::size_t>(size) * 2)) {
                fail("Input past end of file: a metafile record reaches beyond the file");
                break;
            }
            params_ = pos + 6;
            words_ = size - 3;
            record(function);
            pos += static_cast<std::size_t>(size) * 2;
        }
        // Reached after a broken record too, so the opening q keeps its partner.
        d_.lines.push_back("Q");
        return std::move(d_);
    }

private:
    // A parameter beyond the record reads as 0, so a short record cannot pick up the words of the
    // next one.
    unsigned word(std::size_t i) { return i < words_ ? r_.u16le(params_ + 2 * i) : 0; }
    int signedWord(std::size_t i) { return static_cast<std::int16_t>(word(i)); }
    unsigned byte(std::size_t i) { return i < 2 * words_ ? r_.u8(params_ + i) : 0; }

    // The last message wins, while errorCount counts each failure.
    void fail(std::string message) {
        d_.error = std::move(message);
        ++d_.errorCount;
    }

    void record(unsigned function) {
        // Runs at the start of the record after the origin and extent pair, when both are stored,
        // and before the block below may write the result. Clearing the flags lets a later
        // complete pair replace the placement as long as nothing is written.
        if (!written_ && originSeen_ && extentSeen_) {
            computePlacement();
            originSeen_ = extentSeen_ = false;
        }
        if (function == kSelectObject || function == kPolygon || function == kPolyline ||
            function == kPolyPolygon) {
            if (!written_ && !placement_.empty())
                for (const auto& line : placement_) d_.lines.push_back(line);
            written_ = true;   // later window records no longer move the drawing
        }
        switch (function) {
        case kSetWindowOrg:
            // The parameters come with y before x, and height before width in the extent.
            if (!written_) originY_ = signedWord(0), originX_ = signedWord(1), originSeen_ = true;
            break;
        case kSetWindowExt:
            if (!written_) extentH_ = signedWord(0), extentW_ = signedWord(1), extentSeen_ = true;
            break;
        case kSetPolyFillMode:
            fillMode_ = word(0);
            break;
        case kCreatePen: {
            Slot& s = newSlot('P');
            s.style = word(0);
            s.width = static_cast<float>(word(1) * 72.0 / (20.0 * target_.scaleFactor));
            // The width takes words 1 and 2, so the colour starts at byte 6; a brush has no width
            // and its colour starts at byte 2.
            s.red = byte(6), s.green = byte(7), s.blue = byte(8);
            break;
        }
        case kCreateBrush: {
            Slot& s = newSlot('B');
            s.style = word(0);
            s.red = byte(2), s.green = byte(3), s.blue = byte(4);
            break;
        }
        case kDeleteObject:
            // The slot is marked and not erased, so the other objects keep their indices.
            if (word(0) < slots_.size()) slots_[word(0)].free = true;
            else fail("Subscript out of range: the metafile deletes an object it never created");
            break;
        case kSelectObject:
            select(word(0));
            break;
        case kPolygon:
            if (points(1, word(0))) paint();
            break;
        case kPolyline:
            if (points(1, word(0))) d_.lines.push_back("S");
            break;
        case kPolyPolygon: {
            const unsigned polygons = word(0);
            // The point counts come first, then the points of the polygons in a row. With 2
            // polygons of 4 and 3 points, the counts are words 1 and 2 and the points start at
            // words 3 and 3 + 8 = 11.
            std::size_t at = 1 + polygons;
            bool ok = polygons < words_;
            for (unsigned p = 0; ok && p < polygons; ++p) {
                unsigned count = word(1 + p);
                ok = points(at, count);
                at += 2 * static_cast<std::size_t>(count);
            }
            // One operator paints the polygons as a single path, so the fill rule can leave holes
            // where they overlap.
            if (ok && polygons > 0) paint();
            if (!ok) fail("Input past end of file: a metafile polygon lacks its points");
            break;
        }
        default:
            if (createsOtherObject(function)) newSlot('D');
            break;
        }
    }

    // Takes the lowest free slot before adding one, which is how the file's indices are numbered:
    // after creating 0, 1 and 2 and deleting 1, the next object is 1 again. The reference holds
    // until slots_ grows.
    Slot& newSlot(char kind) {
        for (Slot& s : slots_)
            if (s.free) {
                s = Slot{false, kind};
                return s;
            }
        slots_.push_back(Slot{false, kind});
        return slots_.back();
    }

    void select(unsigned index) {
        if (index >= slots_.size()) {
            fail("Subscript out of range: the metafile selects an object it never created");
            return;
        }
        const Slot& s = slots_[index];
        auto rgb = [&] { return colourByte(static_cast<int>(s.red)) + " " + colourByte(static_cast<int>(s.green)) + " " +
                                colourByte(static_cast<int>(s.blue)); };
        if (s.kind == 'B') {
            // Style 1 is the hollow brush: its colour is still written, but paint() leaves the
            // fill out.
            noFill_ = s.style == 1;
            d_.lines.push_back(rgb() + " rg");
        } else if (s.kind == 'P') {
            noStroke_ = false;
            switch (s.style & 0x0F) {   // the end-cap and join bits above do not change the dashes
            case 0: d_.lines.push_back("[ ] 0 d"); break;
            case 1: d_.lines.push_back("[3 1] 0 d"); break;
            case 2: d_.lines.push_back("[0.5 0.5] 0 d"); break;
            case 3: d_.lines.push_back("[2 1 0.5 1] 0 d"); break;
            case 4: d_.lines.push_back("[2 1 0.5 1 0.5 1] 0 d"); break;
            // The null pen writes neither colour nor width; the next pen selected clears the flag
            // again.
            case 5: noStroke_ = true; break;
            default: break;
            }
            if (!noStroke_) {
                d_.lines.push_back(rgb() + " RG");
                d_.lines.push_back(contentNumber(s.width) + " w");
            }
        }
    }

    // The path of `count` points from word `at`, last point first.
    bool points(std::size_t at, unsigned count) {
        if (count == 0) return false;
        // Checked before the first line is pushed, so a record that is too short adds no part of
        // its path.
        if (at + 2 * static_cast<std::size_t>(count) > words_) {
            fail("Input past end of file: a metafile path lacks its points");
            return false;
        }
        // With 3 points from word 1, the words read are 5 (m), then 3 and 1 (l). The test comes
        // before the decrement, so the unsigned k ends the loop at 0.
        for (unsigned k = count; k-- > 0;) {
            const std::size_t w = at + 2 * static_cast<std::size_t>(k);
            d_.lines.push_back(contentNumber(signedWord(w)) + " " + contentNumber(signedWord(w + 1)) +
                               (k + 1 == count ? " m" : " l"));
        }
        return true;
    }

    void paint() {
        // The operators s and b also close the path, so points() need not repeat the starting
        // point.
        const char* op = noStroke_ ? (noFill_ ? "n" : "f") : (noFill_ ? "s" : "b");
        std::string line = op;
        // Mode 1 fills by the even-odd rule, which the star selects; s and n fill nothing and take
        // no star.
        if (fillMode_ == 1 && (line == "f" || line == "b")) line += "*";
        d_.lines.push_back(line);
    }

    void computePlacement() {
        if (extentW_ == 0 || extentH_ == 0) {
            fail("Division by zero: the metafile window has no extent");
            return;
        }
        const double k = target_.scaleFactor;
        float W = target_.width, H = target_.height;
        // A target side of 0 is worked out: both from the window's own size, or one from the other
        // in proportion. An extent of 2000 by 1000 with width 10 gives height 1000 * 10 / 2000 =
        // 5.
        if (W == 0 && H == 0) {
            W = static_cast<float>(extentW_ * 20.0 / (72.0 * k));
            H = static_cast<float>(extentH_ * 20.0 / (72.0 * k));
        } else if (W == 0) {
            W = static_cast<float>(extentW_ * static_cast<double>(H) / extentH_);
        } else if (H == 0) {
            H = static_cast<float>(extentH_ * static_cast<double>(W) / extentW_);
        }
        const double sx = W * k / extentW_, sy = H * k / extentH_;
        auto user = [&](float v) { return contentNumber(static_cast<float>(v * static_cast<float>(k))); };
        // The second matrix acts on the coordinates first: it moves the window origin to 0, 0, and
        // the first then scales and shifts to the target. A point at the origin thus lands on
        // target x and y times scaleFactor.
        placement_ = {contentNumber(sx) + " 0 0 " + contentNumber(sy) + " " + user(target_.x) + " " + user(target_.y) + " cm",
                      "1 0 0 1 " + contentNumber(-originX_) + " " + contentNumber(-originY_) + " cm"};
    }

    ByteReader r_;
    VectorTarget target_;
    VectorDrawing d_;
    std::size_t params_ = 0, words_ = 0;
    std::vector<Slot> slots_;
    std::vector<std::string> placement_;
    bool written_ = false, originSeen_ = false, extentSeen_ = false;
    int originX_ = 0, originY_ = 0, extentW_ = 0, extentH_ = 0;
    unsigned fillMode_ = 0;
    bool noFill_ = false, noStroke_ = false;
};

}  // namespace

VectorDrawing readWmf(std::string_view bytes, const VectorTarget& target) {
    return Metafile(bytes, target).run();
}

}  // namespace pdf
