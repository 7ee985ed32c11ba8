#!/usr/bin/python3
"""Restores the files of the backup volumes given, in order, into a folder.

restore_volumes.py <folder> <volume 1> [<volume 2> ...]

The volumes are one stream of 512-byte blocks: "*$$$$" + name begins a file, "**$$$" (with the
file's length in decimal digits after it, when there) ends it, "***$$" ends the stream; every
other block is the next 512 bytes of the file being restored. Prints each name restored.
"""
import os
import sys

BLOCK = 512


def blocks(paths):
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        if len(data) % BLOCK:
            sys.exit("%s: not whole blocks" % path)
        for i in range(0, len(data), BLOCK):
            yield data[i:i + BLOCK]


def main():
    folder, volumes = sys.argv[1], sys.argv[2:]
    name, content = None, b""
    for block in blocks(volumes):
        mark = block[:5]
        if mark == b"***$$":
            if name is not None:
                sys.exit("stream ended inside " + name)
            return
        if mark == b"*$$$$":
            name, content = block[5:].rstrip(b" ").decode("cp1252"), b""
        elif mark == b"**$$$":
            digits = block[5:].rstrip(b" ")
            if digits:
                content = content[:int(digits)]
            with open(os.path.join(folder, name), "wb") as out:
                out.write(content)
            print(name)
            name = None
        elif name is None:
            sys.exit("a data block outside a file")
        else:
            content += block
    sys.exit("no end of the stream")


main()
