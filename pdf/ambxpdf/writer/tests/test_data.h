#pragma once
// Inputs shared by the codec tests.

#include <cstdint>
#include <random>
#include <string>

namespace pdf::testdata {

inline std::string randomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

// Text-like data with repeats at many distances, as page content streams have.
inline std::string pageLikeText(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    static const char* words[] = {"BT", "ET", "/F1", "12", "Tf", "0.000", "1.000", "rg", "re", "f", "Td",
                                  "(Fattura n. 123)", "Tj", "q", "Q", "cm", "100.5", "842", "595.28", "l", "S"};
    std::string s;
    while (s.size() < n) {
        s += words[rng() % (sizeof words / sizeof *words)];
        s += (rng() % 7 == 0) ? '\r' : ' ';
    }
    s.resize(n);
    return s;
}

}  // namespace pdf::testdata
