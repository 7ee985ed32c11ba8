/*
 * Turns the text of an EPS file into PDF content lines. readEps steps past a binary DOS header if
 * there is one, splits the text into lines and goes over them twice: the first pass finds the box
 * and the markers that bound the drawing, the second copies or rewrites the lines in that range
 * that end in a known operator. Box and target give two matrix lines, written between the passes,
 * and q and Q appear only together with these.
 */
#include "pdf/ambxpdf/writer/vector_eps.h"

#include "pdf/ambxpdf/writer/colour.h"
#include "pdf/ambxpdf/writer/image_bytes.h"

#include <cctype>
#include <optional>

namespace pdf {
namespace {

// Lines end at CR, LF or CR LF.
std::vector<std::string_view> splitLines(std::string_view text) {
    // The views point into text, so its bytes must outlive them. CR LF counts as one line end, and
    // a terminator at the very end adds no empty line.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

struct Box {
    double llx, lly, urx, ury;
};

// The four numbers of a box line; nothing when the line holds fewer (a deferred box).
std::optional<Box> parseBox(std::string_view line) {
    // The caller has matched the 14 characters of "%%BoundingBox:", without which substr could
    // throw. "1 2 3" yields three numbers and "(atend)" none, so both return nothing.
    std::string_view rest = line.substr(14);
    double v[4];
    int found = 0;
    while (found < 4) {
        rest = trimmed(rest);
        if (rest.empty()) break;
        char c = rest.front();
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.')) break;
        v[found++] = leadingNumber(rest);
        // Goes on at the next blank and not where the number ended, so each blank-separated word
        // counts once.
        std::size_t blank = rest.find_first_of(" \t");
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank);
    }
    if (found < 4) return std::nullopt;
    return Box{v[0], v[1], v[2], v[3]};
}

std::string userNum(double value, double scale) {
    return contentNumber(static_cast<float>(static_cast<float>(value) * static_cast<float>(scale)));
}

void fail(VectorDrawing& d, std::string message) {
    d.error = std::move(message);
    ++d.errorCount;
}

}  // namespace

VectorDrawing readEps(std::string_view bytes, const VectorTarget& target) {
    VectorDrawing d;
    // A DOS EPS file carries the PostScript section inside a binary header.
    if (bytes.substr(0, 4) == "\xC5\xD0\xD3\xC6") {
        ByteReader r(bytes);
        std::size_t offset = r.u32le(4), length = r.u32le(8);
        if (r.overrun() || !r.has(offset, length)) {
            fail(d, "Input past end of file: the PostScript section lies outside the file");
            return d;
        }
        bytes = bytes.substr(offset, length);
    }
    const std::vector<std::string_view> lines = splitLines(bytes);

    // First pass: the markers that bound the drawing and the box.
    long setupEnd = -1, prologEnd = -1, firstBoxLine = -1, trailer = -1, pageEnd = -1;
    std::optional<Box> box;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        long n = static_cast<long>(i);
        if (startsWith(line, "%%BoundingBox:")) {
            if (firstBoxLine < 0) firstBoxLine = n;
            // A deferred box "(atend)" is given again later; the last full box wins.
            if (auto b = parseBox(line)) box = b;
        } else if (startsWith(line, "%%EndSetup")) {
            setupEnd = n;
        } else if (startsWith(line, "%%EndProlog")) {
            prologEnd = n;
        } else if (startsWith(line, "%%PageTrailer")) {
            trailer = n;
        } else if (startsWith(line, "showpage")) {
            pageEnd = n;
        }
    }
    // The range starts after the setup end, else the prolog end, else the first box line, else at
    // the top. Without an end marker last is -1, and the second pass takes no line.
    const long first = setupEnd >= 0 ? setupEnd + 1 : prologEnd >= 0 ? prologEnd + 1 : firstBoxLine >= 0 ? firstBoxLine + 1 : 0;
    const long last = trailer >= 0 ? trailer - 1 : pageEnd >= 0 ? pageEnd - 1 : -1;

    bool placed = false;
    if (firstBoxLine >= 0 && !box) fail(d, "Invalid file format: the bounding box does not hold four numbers");
    if (box) {
        const double w = box->urx - box->llx, h = box->ury - box->lly;
        if (w == 0 || h == 0) {
            fail(d, "Division by zero: the bounding box is empty");
        } else {
            const double k = target.scaleFactor;
            float W = target.width, H = target.height;
            if (W == 0 && H == 0) {
                // With both sizes 0 the box is drawn at 20/72 of its size in points whatever the
                // scale factor, as k cancels out in sx and sy: width 144 at k = 1 gives W = 40 and
                // sx = 40 / 144 = 0.278.
                W = static_cast<float>(w * 20 / (72 * k));
                H = static_cast<float>(h * 20 / (72 * k));
            } else if (W == 0) {
                W = static_cast<float>(w * H / h);
            } else if (H == 0) {
                H = static_cast<float>(h * W / w);
            }
            const double sx = W * k / w, sy = H * k / h;
            d.lines.push_back("q");
            d.lines.push_back(contentNumber(sx) + " 0 0 " + contentNumber(sy) + " " + userNum(target.x, k) + " " +
                              userNum(target.y, k) + " cm");
            // Moves the box's top left corner to the origin and turns y downwards. For the box 10
            // 20 154 92, (10, 92) goes to (0, 0) and (154, 20) to (144, 72); the matrix above then
            // scales and places the result.
            d.lines.push_back("1 0 0 -1 " + contentNumber(-box->llx) + " " + contentNumber(box->ury) + " cm");
            placed = true;
        }
    }

    // Second pass: the operators of the drawing range.
    bool painted = false, pending = false;
    for (long i = first; i <= last && i < static_cast<long>(lines.size()); ++i) {
        std::string_view line = lines[static_cast<std::size_t>(i)];
        std::string_view t = trimmed(line);
        if (t.empty() || t.front() == '%' || t.front() == '/' || t.front() == '(') continue;
        std::string_view op;
        const std::size_t n = line.size();
        // The test for n == 1 comes first because line[n - 2] would lie before the start. The
        // untrimmed line is used, so "5 5 m " yields "m " and matches no operator.
        if (n == 1 || line[n - 2] == ' ') op = line.substr(n - 1);
        else if (n > 2 && line[n - 3] == ' ') op = line.substr(n - 2);
        else continue;

        if (op.size() == 1) {
            const char c = op[0];
            switch (c) {
            case 'm': case 'l': case 'v': case 'y': case 'c': case 'k': case 'K': case 'g': case 'G':
            case 'J': case 'j': case 'w': case 'M': case 'd': case 'n':
                d.lines.emplace_back(line);
                painted = false;
                pending = true;
                break;
            case 'Y': case 'N': case 'L': case 'C': case 'V': {
                std::string lower(line);
                for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                d.lines.push_back(lower);
                pending = true;
                break;
            }
            case 's': case 'S':
                if (!painted) d.lines.emplace_back(line);
                break;
            case 'f': case 'F':
                if (!painted && pending) {
                    d.lines.push_back("f*");   // fills always use the even-odd rule
                    painted = true;
                    pending = false;
                }
                break;
            case 'b': case 'B':
                if (!painted && pending) {
                    d.lines.push_back(std::string(1, c) + "*");
                    painted = true;
                    pending = false;
                }
                break;
            default:
                break;
            }
        } else if (op == "Xa") {
            // Only the operator changes and the blank before it stays: "1 0 0 Xa" becomes "1 0 0
            // rg".
            d.lines.push_back(std::string(line.substr(0, n - 2)) + "rg");
        } else if (op == "XR") {
            d.lines.push_back(std::string(line.substr(0, n - 2)) + "G");
        }
    }
    if (placed) d.lines.push_back("Q");
    return d;
}

}  // namespace pdf
