#pragma once
// The backup image of a company's files: a stream of 512-byte blocks cut into volumes of 2801
// blocks. Each file is a header block "*$$$$" + its name, its data blocks (zero filler after
// its last byte), and an end block "**$$$" + its length in decimal digits; after the last file
// an end-of-image block "***$$". Marker blocks are padded with blanks. A reader that looks
// only at the first five characters of a block still reads the image. The diskette copy of
// the backup window and the older assistance client's mailed volumes write it.
//
//     amb::archives::BackupImageWriter image([&](int volume, vb::RandomFile& file, vb::Err&) {
//         return file.open(volumePath(volume)) ? Step::Written : Step::Failed;
//     });
//     for (name : names) image.writeFile(folder + "/" + name, name, err, notOrdinary);
//     image.finish();                     // the end-of-image block, the volume closed

#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/open_folder.h"

#include <functional>
#include <string>

namespace amb::archives {

class BackupImageWriter
{
public:
    static constexpr int blockSize = 512;
    static constexpr int blocksPerVolume = 2801;

    enum class Step { Written, Cancelled, Failed };

    // `nextVolume` is asked, with the volume's number (from 1), the image's record file
    // (closed) and the error it records into, to open the next volume for writing: the first
    // block asks for volume 1.
    using NextVolume = std::function<Step(int volume, vb::RandomFile& file, vb::Err& err)>;
    explicit BackupImageWriter(NextVolume nextVolume);

    // A marker block: the mark, then `text` (a name or a length), blanks to the block's end.
    static std::string markBlock(const std::string& mark, const std::string& text = {});

    // Writes one block, beginning a new volume when the open one is full.
    Step writeBlock(const std::string& block);

    // Writes a file of `path` under `name` (the name stored, in the Windows code page): its
    // header, its blocks and its end block. `fileErr` is set when the file does not open
    // (then nothing of it is written) or a block of it cannot be read. Not Written: the
    // volume failed (volumePath, volumeError) or its opening was cancelled.
    // The file is opened without following a link: an entry that is no ordinary file (a link,
    // a folder...) sets `notOrdinary` and writes nothing.
    Step writeFile(const std::string& path, const std::string& name, vb::Err& fileErr,
                   bool& notOrdinary);
    // The same for the file `name` of the open `folder`, stored under its own name: what is
    // read is in the folder opened, whatever is put in its place meanwhile.
    Step writeFile(const vb::OpenFolder& folder, const std::string& name, vb::Err& fileErr,
                   bool& notOrdinary);
    // The same for the bytes of a file taken before (a copy's files, taken under the company's
    // gate), stored under `name`.
    Step writeBytes(const std::string& name, const std::string& bytes);
    // The end-of-image block; the open volume is closed.
    Step finish();

    int volumes() const { return volume_; }
    // The path and error of the volume being written (for the message of a failed write).
    const std::string& volumePath() const { return file_.path(); }
    const vb::Err& volumeError() const { return err_; }

private:
    NextVolume next_;
    vb::Err err_;
    vb::RandomFile file_{err_, blockSize};
    int inVolume_ = blocksPerVolume; // the first block begins volume 1
    int volume_ = 0;
};

} // namespace amb::archives
