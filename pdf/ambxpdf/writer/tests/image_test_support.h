#pragma once
// Helpers of the image reader tests: pictures with known pixels, written as PPM and turned
// into other formats by ImageMagick when it is installed, and decoded pictures expanded
// back into top-down RGB pixels for comparison.

#include "pdf/ambxpdf/writer/image_decoded.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace imgtest {

using Rgb = std::array<int, 3>;

struct Pixels {
    int width = 0, height = 0;
    std::vector<Rgb> rgb;   // top row first
    Rgb at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// A picture whose pixels take `colours` distinct values (at most width x height).
inline Pixels pattern(int width, int height, int colours) {
    Pixels p{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        int k = i % colours;
        p.rgb.push_back({(k * 37) % 256, (k * 91 + 40) % 256, (255 - k * 23 % 256 + 256) % 256});
    }
    return p;
}

inline std::string ppm(const Pixels& p) {
    std::string out = "P6\n" + std::to_string(p.width) + " " + std::to_string(p.height) + "\n255\n";
    for (const Rgb& c : p.rgb)
        for (int v : c) out.push_back(static_cast<char>(v));
    return out;
}

class TempDir {
public:
    TempDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("amb_img_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs convert on `sourcePpm` with `arguments` and returns the file it wrote as
// `prefix` + `name` (prefix an ImageMagick format such as "BMP3:"), empty on failure.
inline std::string convertPicture(const TempDir& dir, const std::string& sourcePpm,
                                  const std::string& arguments, const std::string& prefix,
                                  const std::string& name) {
    auto in = dir.file("source.ppm");
    writeFile(in, sourcePpm);
    auto out = dir.file(name);
    std::string command = "convert '" + in.string() + "' " + arguments + " '" + prefix +
                          out.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    return readFile(out);
}

inline std::string convertFiles(const TempDir& dir, const std::vector<std::string>& sourcesPpm,
                                const std::string& arguments, const std::string& name) {
    std::string inputs;
    for (std::size_t i = 0; i < sourcesPpm.size(); ++i) {
        auto in = dir.file("frame" + std::to_string(i) + ".ppm");
        writeFile(in, sourcesPpm[i]);
        inputs += " '" + in.string() + "'";
    }
    auto out = dir.file(name);
    std::string command = "convert" + inputs + " " + arguments + " '" + out.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    return readFile(out);
}

// Pixels of a binary PPM (P6) or PGM (P5) file; empty on a malformed file.
inline Pixels parsePnm(const std::string& file) {
    std::istringstream in(file);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    Pixels p{w, h, {}};
    if ((magic != "P6" && magic != "P5") || max != 255 || w <= 0 || h <= 0) return {};
    bool grey = magic == "P5";
    for (int i = 0; i < w * h; ++i) {
        int r = in.get(), g = grey ? r : in.get(), b = grey ? r : in.get();
        if (!in) return {};
        p.rgb.push_back({r, g, b});
    }
    return p;
}

// ImageMagick's own reading of a file, turned upright: the reference for a reader.
inline Pixels referencePixels(const TempDir& dir, const std::string& file, const std::string& name) {
    auto in = dir.file("ref_" + name);
    auto out = dir.file("ref_" + name + ".ppm");
    writeFile(in, file);
    std::string command =
        "convert '" + in.string() + "[0]' -auto-orient -depth 8 'PPM:" + out.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    return parsePnm(readFile(out));
}

// The decoded picture as top-down RGB pixels (grey repeated in all three components).
inline Pixels expand(const pdf::DecodedImage& img) {
    Pixels p{img.width, img.height, {}};
    const std::size_t row = img.rowBytes();
    for (int y = 0; y < img.height; ++y) {
        int stored = img.bottomRowFirst ? img.height - 1 - y : y;
        const unsigned char* src =
            reinterpret_cast<const unsigned char*>(img.data.data()) + static_cast<std::size_t>(stored) * row;
        for (int x = 0; x < img.width; ++x) {
            switch (img.colourSpace) {
            case pdf::DecodedImage::RGB:
                p.rgb.push_back({src[3 * x], src[3 * x + 1], src[3 * x + 2]});
                break;
            case pdf::DecodedImage::Grey:
                p.rgb.push_back({src[x], src[x], src[x]});
                break;
            case pdf::DecodedImage::Indexed: {
                int bits = img.bitsPerComponent;
                std::size_t bit = static_cast<std::size_t>(x) * bits;
                int index = (src[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
                const auto* pal = reinterpret_cast<const unsigned char*>(img.palette.data());
                p.rgb.push_back({pal[3 * index], pal[3 * index + 1], pal[3 * index + 2]});
                break;
            }
            case pdf::DecodedImage::CMYK:
                p.rgb.push_back({0, 0, 0});
                break;
            }
        }
    }
    return p;
}

// Palette index of pixel (x, y) from the top of an indexed picture.
inline int indexAt(const pdf::DecodedImage& img, int x, int y) {
    int stored = img.bottomRowFirst ? img.height - 1 - y : y;
    const auto* src = reinterpret_cast<const unsigned char*>(img.data.data()) +
                      static_cast<std::size_t>(stored) * img.rowBytes();
    int bits = img.bitsPerComponent;
    std::size_t bit = static_cast<std::size_t>(x) * bits;
    return (src[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
}

// A decoded picture is consistent: its data and palette have the sizes its header says.
inline bool consistent(const pdf::DecodedImage& img) {
    if (img.width <= 0 || img.height <= 0) return false;
    if (img.dctPassThrough) return !img.data.empty();
    if (img.data.size() != img.rowBytes() * static_cast<std::size_t>(img.height)) return false;
    if (img.colourSpace == pdf::DecodedImage::Indexed)
        return img.palette.size() == static_cast<std::size_t>(3 << img.bitsPerComponent);
    return img.palette.empty();
}

}  // namespace imgtest
