#include "engine/platform/StoreFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t c_WalHeader = 32;
constexpr std::size_t c_FrameHeader = 24;
constexpr std::uint32_t c_WalMagic = 0x377f0682; // the low bit chooses big-endian checksums
constexpr unsigned char c_JournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}

bool ValidPageSize(std::uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// The committed pages of a write-ahead log: the frames up to its last commit whose salts match
// the log's header and whose running checksums hold, as SQLite's recovery reads them.
struct LogPages {
    std::uint32_t pageSize = 0;
    std::uint32_t pageCount = 0; // the database's size in pages after the last commit
    std::map<std::uint32_t, std::string_view> pages;
};

LogPages ReadLog(std::string_view log) {
    LogPages committed;
    if (log.size() < c_WalHeader || (BigEndian(log, 0) & ~1u) != c_WalMagic ||
        !ValidPageSize(BigEndian(log, 8))) {
        return committed;
    }
    const bool bigEndianSums = (BigEndian(log, 0) & 1u) != 0;
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    const auto sum = [&](std::size_t from, std::size_t size) {
        for (std::size_t at = from; at < from + size; at += 8) {
            s0 += (bigEndianSums ? BigEndian(log, at) : LittleEndian(log, at)) + s1;
            s1 += (bigEndianSums ? BigEndian(log, at + 4) : LittleEndian(log, at + 4)) + s0;
        }
    };
    sum(0, 24);
    if (s0 != BigEndian(log, 24) || s1 != BigEndian(log, 28)) {
        return committed;
    }
    const std::uint32_t pageSize = BigEndian(log, 8);
    std::map<std::uint32_t, std::string_view> pending;
    for (std::size_t at = c_WalHeader; at + c_FrameHeader + pageSize <= log.size();
         at += c_FrameHeader + pageSize) {
        if (BigEndian(log, at + 8) != BigEndian(log, 16) ||
            BigEndian(log, at + 12) != BigEndian(log, 20)) {
            break;
        }
        sum(at, 8);
        sum(at + c_FrameHeader, pageSize);
        if (s0 != BigEndian(log, at + 16) || s1 != BigEndian(log, at + 20)) {
            break;
        }
        pending[BigEndian(log, at)] = log.substr(at + c_FrameHeader, pageSize);
        if (const std::uint32_t pages = BigEndian(log, at + 4); pages != 0) {
            for (const auto& [number, page] : pending) {
                committed.pages[number] = page;
            }
            pending.clear();
            committed.pageSize = pageSize;
            committed.pageCount = pages;
        }
    }
    return committed;
}

std::string Reason(const std::string& log, std::uint32_t fileId) {
    const LogPages committed = ReadLog(log);
    if (committed.pageCount == 0 || fileId == 0) {
        return "";
    }
    const auto first = committed.pages.find(1);
    if (first == committed.pages.end()) {
        return "its commits carry no store id";
    }
    const std::uint32_t logId = StoreIdOf(first->second);
    return logId == fileId ? ""
                           : "its commits carry the id of another store (" + std::to_string(logId) +
                                 ", not " + std::to_string(fileId) + ")";
}

// Rolls `image` back with a rollback journal that an interrupted write left: its pages' old
// bytes written back, the file cut to its size before the write. A journal whose header was
// zeroed or never written describes no unfinished write. The journal is segments, each a header
// (one sector) and the records synced with it; SQLite writes a page into the file only after
// its record is synced, so a record not yet counted protects nothing.
void RollBack(std::string& image, std::string_view journal) {
    std::optional<std::uint32_t> initialPages;
    std::uint32_t pageSize = 0;
    std::size_t at = 0;
    while (at + 28 <= journal.size() && std::memcmp(journal.data() + at, c_JournalMagic, 8) == 0) {
        const std::uint32_t sector = BigEndian(journal, at + 20);
        pageSize = BigEndian(journal, at + 24);
        if (!ValidPageSize(pageSize) || sector < 32 || sector > 65536 ||
            (sector & (sector - 1)) != 0) {
            break;
        }
        if (!initialPages) {
            initialPages = BigEndian(journal, at + 16);
        }
        const std::uint32_t salt = BigEndian(journal, at + 12);
        const std::size_t recordSize = 8 + std::size_t{pageSize};
        std::uint32_t records = BigEndian(journal, at + 8);
        if (records == 0xffffffff) { // a journal never synced: every whole record counts
            records = static_cast<std::uint32_t>((journal.size() - at - sector) / recordSize);
        }
        at += sector;
        for (std::uint32_t i = 0; i < records && at + recordSize <= journal.size();
             ++i, at += recordSize) {
            const std::uint32_t number = BigEndian(journal, at);
            const std::string_view page = journal.substr(at + 4, pageSize);
            std::uint32_t check = salt;
            for (std::size_t b = pageSize - 200; b > 0 && b < pageSize; b -= 200) {
                check += static_cast<unsigned char>(page[b]);
            }
            if (number == 0 || check != BigEndian(journal, at + 4 + pageSize)) {
                at = journal.size(); // a torn record ends the playback, not the cut below
                break;
            }
            if (number <= *initialPages) {
                const std::size_t offset = std::size_t{number - 1} * pageSize;
                image.resize(std::max(image.size(), offset + pageSize));
                image.replace(offset, pageSize, page);
            }
        }
        at = (at + sector - 1) / sector * sector; // the next segment starts on a sector
    }
    // A write can only have grown the file, so the cut never lengthens it.
    if (initialPages) {
        image.resize(std::min(image.size(), std::size_t{*initialPages} * pageSize));
    }
}

} // namespace

std::uint32_t StoreIdOf(std::string_view header) {
    return header.size() < 72 ? 0 : BigEndian(header, 68);
}

std::string ForeignLogReason(const fs::path& file) {
    std::string header(100, '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    header.resize(static_cast<std::size_t>(in.gcount()));
    return Reason(ReadAll(file.string() + "-wal"), StoreIdOf(header));
}

std::optional<std::string> ReadStoreImage(const fs::path& file, std::vector<std::string>& notes,
                                          std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        problem = std::string("cannot read it: ") + std::strerror(errno);
        return std::nullopt;
    }
    in.close();
    std::string image = ReadAll(file);
    std::error_code error;
    if (fs::is_regular_file(file.string() + "-journal", error)) {
        RollBack(image, ReadAll(file.string() + "-journal"));
    }
    const std::string log = ReadAll(file.string() + "-wal");
    if (const std::string foreign = Reason(log, StoreIdOf(image)); !foreign.empty()) {
        notes.push_back("its write-ahead log is not its own (" + foreign + "): read without it");
        return image;
    }
    const LogPages committed = ReadLog(log);
    if (committed.pageCount == 0) {
        return image;
    }
    // The log can grow the database only by the pages it holds.
    const std::size_t largest =
        std::max(image.size() / committed.pageSize, std::size_t{committed.pages.rbegin()->first});
    if (committed.pageCount > largest) {
        notes.push_back("its write-ahead log gives a size it does not hold: read without it");
        return image;
    }
    image.resize(std::size_t{committed.pageCount} * committed.pageSize);
    for (const auto& [number, page] : committed.pages) {
        if (number <= committed.pageCount) {
            image.replace(std::size_t{number - 1} * committed.pageSize, page.size(), page);
        }
    }
    return image;
}

} // namespace engine
