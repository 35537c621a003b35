# Packs a PNG file's pixel data with deflate at the highest level (the art generator stores them
# unpacked), in place; the picture stays the same. Usage: python3 WebPngPack.py FILE...
import struct
import sys
import zlib


def chunks(data):
    at = 8
    while at < len(data):
        (length,) = struct.unpack('>I', data[at:at + 4])
        yield data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))


for path in sys.argv[1:]:
    with open(path, 'rb') as file:
        data = file.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path}: not a PNG file')
    pixels = b''.join(body for kind, body in chunks(data) if kind == b'IDAT')
    out = [data[:8]]
    for kind, body in chunks(data):
        if kind == b'IDAT':
            if pixels is not None:
                out.append(chunk(b'IDAT', zlib.compress(zlib.decompress(pixels), 9)))
                pixels = None
        else:
            out.append(chunk(kind, body))
    with open(path, 'wb') as file:
        file.write(b''.join(out))
