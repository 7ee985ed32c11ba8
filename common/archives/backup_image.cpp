/*
 * Cuts files into fixed-size blocks and streams them into volumes opened by a callback. writeFile
 * reads a file whole and passes it to writeBytes, which sends its blocks through writeBlock, where
 * blocks are counted and volumes changed. A file can therefore span volumes. finish comes after
 * the last file.
 */
#include "common/archives/backup_image.h"

#include "platform/vb/codepage.h"
#include "platform/vb/files.h"

namespace amb::archives {

BackupImageWriter::BackupImageWriter(NextVolume nextVolume) : next_(std::move(nextVolume)) {}

std::string BackupImageWriter::markBlock(const std::string& mark, const std::string& text)
{
    std::string block = mark + text;
    block.resize(blockSize, ' ');
    return block;
}

BackupImageWriter::Step BackupImageWriter::writeBlock(const std::string& block)
{
    // Block 2802 finds the count at 2801, asks for volume 2 and becomes its record 1.
    if (inVolume_ >= blocksPerVolume) {
        file_.close();
        ++volume_;
        err_.clear();
        const Step s = next_(volume_, file_, err_);
        if (s != Step::Written) {
            file_.close();
            return s;
        }
        inVolume_ = 0;
    }
    ++inVolume_;
    if (!file_.write(inVolume_, block)) {
        file_.close();
        return Step::Failed;
    }
    return Step::Written;
}

BackupImageWriter::Step BackupImageWriter::writeFile(const std::string& path,
                                                     const std::string& name, vb::Err& fileErr,
                                                     bool& notOrdinary)
{
    std::string bytes;
    // Written here means only that the volume is still good: the caller learns from fileErr or
    // notOrdinary that the file was left out.
    if (!vb::readOrdinaryFile(fileErr, path, bytes, notOrdinary))
        return Step::Written;
    return writeBytes(name, bytes);
}

BackupImageWriter::Step BackupImageWriter::writeFile(const vb::OpenFolder& folder,
                                                     const std::string& name, vb::Err& fileErr,
                                                     bool& notOrdinary)
{
    std::string bytes;
    if (!vb::readOrdinaryFile(fileErr, folder, name, bytes, notOrdinary))
        return Step::Written;
    return writeBytes(name, bytes);
}

BackupImageWriter::Step BackupImageWriter::writeBytes(const std::string& name,
                                                      const std::string& bytes)
{
    const size_t length = bytes.size();
    Step s = writeBlock(markBlock("*$$$$", vb::toCp1252(name)));
    // 1000 bytes make two data blocks, the second with 488 bytes and 24 zeros; the length in the
    // end block tells data from filler. An empty file has no data block.
    for (size_t at = 0; at < length && s == Step::Written; at += blockSize) {
        std::string block = bytes.substr(at, blockSize);
        block.resize(blockSize, '\0');
        s = writeBlock(block);
    }
    if (s == Step::Written)
        s = writeBlock(markBlock("**$$$", std::to_string(length)));
    return s;
}

BackupImageWriter::Step BackupImageWriter::finish()
{
    // This block too can open a new volume, when the last one is exactly full.
    const Step s = writeBlock(markBlock("***$$"));
    file_.close();
    return s;
}

} // namespace amb::archives
