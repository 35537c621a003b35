// PNG output: signature, IHDR, one zlib stream of stored blocks in IDAT, IEND.
#include "tools/artgen/png_writer.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

namespace {

// The largest stored deflate block, since its length field has 16 bits.
constexpr std::size_t kMaxStoredBlock = 65535;

// The table-driven CRC that PNG requires for each chunk. The table is built once, on the first
// call.
std::uint32_t Crc32(const std::string& bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// zlib's Adler-32 of the uncompressed bytes, which ends the zlib stream.
std::uint32_t Adler32(const std::string& bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        a = (a + static_cast<std::uint8_t>(byte)) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

// PNG stores its integers big-endian.
void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFFu));
    }
}

// The length counts only the data, while the CRC covers the type and the data together.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + data;
    out += typed;
    PutBigEndian(out, Crc32(typed));
}

// A zlib stream holding raw in stored deflate blocks.
std::string StoredZlib(const std::string& raw) {
    // The two-byte zlib header comes first. The do-while always writes at least one block, even
    // for empty input.
    std::string out = {'\x78', '\x01'};
    std::size_t offset = 0;
    do {
        // For example, one million raw bytes give fifteen full blocks and a final block of 16,975
        // bytes.
        const std::size_t length = std::min(kMaxStoredBlock, raw.size() - offset);
        const bool last = offset + length == raw.size();
        // Sets the final-block flag on the last block only; the other header bits, zero, mark a
        // stored block.
        out.push_back(last ? '\x01' : '\x00');
        const auto len = static_cast<std::uint16_t>(length);
        // NLEN is the one's complement of LEN. Both are written little-endian, as deflate
        // requires.
        const auto nlen = static_cast<std::uint16_t>(~len);
        out.push_back(static_cast<char>(len & 0xFFu));
        out.push_back(static_cast<char>(len >> 8));
        out.push_back(static_cast<char>(nlen & 0xFFu));
        out.push_back(static_cast<char>(nlen >> 8));
        out.append(raw, offset, length);
        offset += length;
    } while (offset < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

} // namespace

bool WritePng(const std::vector<std::uint8_t>& rgba, int width, int height,
              const std::filesystem::path& path) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // The buffer must hold exactly width × height × 4 bytes. Zero or negative sizes are refused.
    if (width <= 0 || height <= 0 || rgba.size() != rowBytes * static_cast<std::size_t>(height)) {
        return false;
    }
    std::string raw;
    for (int y = 0; y < height; ++y) {
        // For example, a 64 × 64 picture gives 64 rows of 257 bytes, 16,448 in all, which fits in
        // a single stored block.
        raw.push_back('\0'); // filter: none
        const auto row = rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * y);
        raw.append(row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header += {'\x08', '\x06', '\x00', '\x00', '\x00'}; // 8 bits, RGBA, deflate, no interlace
    std::string file = "\x89PNG\r\n\x1a\n";
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", StoredZlib(raw));
    PutChunk(file, "IEND", "");
    std::ofstream out(path, std::ios::binary);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    // The flush result also reports a file that failed to open.
    return static_cast<bool>(out.flush());
}
