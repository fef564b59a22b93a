/*
 * Turns each move into a short text entry that can be appended after a save file, and replays such
 * entries onto the record loaded from that file. On the writing side, Part cuts a move's changes
 * out of the record, Entry frames them as text and Header names the save file they follow. On the
 * reading side, Read checks that name, then takes entry after entry through its fingerprint, the
 * parser and Apply. Fingerprinter serves both sides, so a change to its arithmetic or to the
 * layout must be made for writing and reading alike.
 */
#include "board/SaveJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>
#include <utility>

#include "board/LocalDiskSaveManager.h"
#include "engine/FileSystem.h"

namespace game {
namespace {

constexpr std::string_view kMagic = "hexvale-journal 1";
constexpr std::string_view kEntry = "entry ";
// The width Hex writes; Read cuts exactly this many characters before it looks for the space.
constexpr std::size_t kHexDigits = 16;
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// Fills from the last digit to the first and keeps leading zeros, so the width is fixed: 255
// becomes 00000000000000ff.
std::string Hex(std::uint64_t value) {
    char text[17];
    for (int i = 15; i >= 0; --i) {
        text[i] = "0123456789abcdef"[value & 15];
        value >>= 4;
    }
    text[16] = 0;
    return text;
}

// Reads the next space- or line-ended word of line as a number.
template <typename T> bool NextNumber(std::string_view& line, T& value, int base = 10) {
    // From "12 34" this reads 12 and leaves "34"; after the last word the line is empty, which
    // callers test to refuse extra words.
    const size_t end = line.find(' ');
    const std::string_view word = line.substr(0, end);
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // The whole word must be digits of the base, so "12x" fails, though value may already hold 12
    // by then. On failure the line is left as it was.
    if (ec != std::errc() || ptr != word.data() + word.size() || word.empty()) return false;
    line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
    return true;
}

// Cuts the next line (without its end) from text; false when no whole line is left.
bool NextLine(std::string_view& text, std::string_view& line) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
}

}  // namespace

// Eight bytes a step: a save file of 100,000 tiles (20 MB) takes a few milliseconds.
class Fingerprinter {
public:
    // The result depends on the bytes and their order, not on how they are split between calls, so
    // a file read in blocks and a text held in pieces give the same mark.
    void Add(std::string_view bytes) {
        _size += bytes.size();
        while (!bytes.empty()) {
            if (_pending == 0) {  // whole words straight from the bytes
                for (; bytes.size() >= 8; bytes.remove_prefix(8)) {
                    std::uint64_t word;
                    std::memcpy(&word, bytes.data(), 8);
                    Mix(word);
                }
                if (bytes.empty()) break;
            }
            // Bytes short of a word wait in _word. Adding 5 bytes and then 7 holds 5, fills the
            // word with 3 and mixes it, then holds the last 4.
            const size_t take = std::min(bytes.size(), 8 - _pending);
            std::memcpy(_word + _pending, bytes.data(), take);
            _pending += take;
            bytes.remove_prefix(take);
            if (_pending == 8) {
                std::uint64_t word;
                std::memcpy(&word, _word, 8);
                Mix(word);
                _pending = 0;
            }
        }
    }
    std::uint64_t Size() const { return _size; }
    // Call once, after the last Add: it mixes into the state, so a second call would give another
    // number.
    std::uint64_t Finish() {
        std::uint64_t tail = 0;
        std::memcpy(&tail, _word, _pending);
        Mix(tail);
        // The tail is padded with zeros, so without the size a text and the same text with a zero
        // byte after it could come out equal.
        Mix(_size);
        return _h;
    }

private:
    void Mix(std::uint64_t word) {
        _h = (_h ^ word) * 0x9e3779b97f4a7c15ull;
        // The multiplication carries changes only towards higher bits; this shift brings them back
        // down to the low ones.
        _h ^= _h >> 29;
    }
    std::uint64_t _h = 0x6a09e667f3bcc909ull;
    std::uint64_t _size = 0;
    unsigned char _word[8] = {};
    size_t _pending = 0;
};

std::uint64_t SaveJournal::Fingerprint(std::string_view bytes) {
    Fingerprinter f;
    f.Add(bytes);
    return f.Finish();
}

SaveJournal::FileMark SaveJournal::MarkOf(std::string_view saveText) { return {saveText.size(), Fingerprint(saveText)}; }

SaveJournal::FileMark SaveJournal::MarkOf(std::span<const std::string_view> savePieces) {
    Fingerprinter f;
    for (const std::string_view piece : savePieces) f.Add(piece);
    FileMark mark;
    mark.size = static_cast<std::size_t>(f.Size());
    mark.fingerprint = f.Finish();
    return mark;
}

std::optional<SaveJournal::FileMark> SaveJournal::MarkOfFile(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    Fingerprinter f;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt a read before it has taken a byte; the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The reason is taken before close, which may change errno.
            if (error) *error = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        f.Add(std::string_view(buffer, static_cast<size_t>(n)));
    }
    ::close(fd);
    FileMark mark;
    mark.size = static_cast<std::size_t>(f.Size());
    mark.fingerprint = f.Finish();
    return mark;
}

std::string SaveJournal::Header(const FileMark& save) {
    return std::string(kMagic) + " " + std::to_string(save.size) + " " + Hex(save.fingerprint) + "\n";
}

bool SaveJournal::Start(const std::string& journalPath, const FileMark& save, std::string* error) {
    const std::string header = Header(save);
    // Only the second way is given error, so a reason there tells why the atomic write failed.
    return engine::FileSystem::RewriteInPlace(journalPath, header) ||
           engine::FileSystem::WriteAllTextAtomic(journalPath, header, error);
}

ActiveSaveData SaveJournal::Part(ActiveSaveData& record, const RecordChange& change) {
    // Every member but the two tile lists is copied as it is, so a member
    // added to the record is journaled without a word here.
    struct ListsAside {
        // Moving the lists out keeps the copy of the record below from copying the whole board.
        // The destructor puts them back on every way out, also when a copy throws.
        ActiveSaveData& record;
        PlacedTileList placed = std::move(record.placedTileDataList);
        std::vector<OrderedTileData> ordered = std::move(record.orderedTileDataList);
        ~ListsAside() {
            record.placedTileDataList = std::move(placed);
            record.orderedTileDataList = std::move(ordered);
        }
    } aside{record};
    ActiveSaveData part = record;
    for (std::size_t i = change.placedKept; i < aside.placed.size(); ++i) part.placedTileDataList.push_back(aside.placed[i]);
    // The record's queue is the changed one: the kept tiles are at its front
    // already (those before orderedFrom are gone), the move's new ones follow.
    if (change.orderedKept < aside.ordered.size())
        part.orderedTileDataList.assign(aside.ordered.begin() + static_cast<std::ptrdiff_t>(change.orderedKept),
                                        aside.ordered.end());
    return part;
}

std::string SaveJournal::Entry(const ActiveSaveData& part, const RecordChange& change) {
    std::string text = LocalDiskSaveManager::ToFileText(part);
    // The mark belongs at the start of a file, not inside the journal. It goes before the size is
    // taken, so the byte count matches the text written.
    if (text.starts_with(kByteOrderMark)) text.erase(0, 3);
    // The fingerprint covers the numbers and the text that follow it.
    std::string body = std::to_string(change.placedKept) + " " + std::to_string(change.orderedFrom) + " " +
                       std::to_string(change.orderedKept) + " " + std::to_string(text.size()) + "\n";
    body += text;
    return std::string(kEntry) + Hex(Fingerprint(body)) + " " + body + "\n";
}

bool SaveJournal::Apply(ActiveSaveData& record, ActiveSaveData&& part, const RecordChange& change) {
    // All checks come before anything is moved, which leaves the record whole on failure. The last
    // subtraction cannot wrap, since orderedFrom was compared with the queue's size just before:
    // with 5 queued and orderedFrom 1, at most 4 can be kept.
    if (change.placedKept > record.placedTileDataList.size() ||
        change.orderedFrom > record.orderedTileDataList.size() ||
        change.orderedKept > record.orderedTileDataList.size() - change.orderedFrom)
        return false;
    PlacedTileList placed = std::move(record.placedTileDataList);
    placed.resize(change.placedKept);
    for (const PlacedTileData& tile : part.placedTileDataList) placed.push_back(tile);
    std::vector<OrderedTileData> ordered = std::move(record.orderedTileDataList);
    // The front goes first, so that orderedKept counts from orderedFrom. A queue A B C with
    // orderedFrom 1, orderedKept 2 and a new tile D becomes B C D.
    ordered.erase(ordered.begin(), ordered.begin() + static_cast<std::ptrdiff_t>(change.orderedFrom));
    ordered.resize(change.orderedKept);
    ordered.insert(ordered.end(), std::make_move_iterator(part.orderedTileDataList.begin()),
                   std::make_move_iterator(part.orderedTileDataList.end()));
    std::deque<std::int32_t> previous = std::move(record.previousLevelIndexList);  // never in a file
    // Replaces every member at once, so the lists and the previous levels had to be taken out
    // before and are put back after.
    record = std::move(part);
    record.placedTileDataList = std::move(placed);
    record.orderedTileDataList = std::move(ordered);
    record.previousLevelIndexList = std::move(previous);
    return true;
}

// Entries change record one by one; when a later one stops the reading, those already applied stay
// in it.
SaveJournal::ReadResult SaveJournal::Read(std::string_view journal, const FileMark& save, ActiveSaveData& record) {
    ReadResult result;
    std::string_view line;
    if (!NextLine(journal, line) || !line.starts_with(kMagic)) {
        result.problem = "its first line is not a journal's";
        return result;
    }
    line.remove_prefix(kMagic.size());
    std::size_t size = 0;
    std::uint64_t fingerprint = 0;
    // Without this, a first line starting "hexvale-journal 12" would pass as version 1.
    if (!line.starts_with(' ')) {
        result.problem = "its first line is not a journal's";
        return result;
    }
    line.remove_prefix(1);
    if (!NextNumber(line, size) || !NextNumber(line, fingerprint, 16) || !line.empty()) {
        result.problem = "its first line is damaged";
        return result;
    }
    // Written before the save file was last written whole: that file holds it all.
    if (size != save.size || fingerprint != save.fingerprint) return result;
    result.followsSave = true;

    while (!journal.empty()) {
        // "entry <fingerprint> <placed kept> <queue from> <queue kept> <bytes>\n<text>\n"
        const std::string where = "entry " + std::to_string(result.applied + 1);
        auto stop = [&](const char* what) {
            result.problem = where + " " + what;
            return result;
        };
        // Fewer bytes than the entry word needs count as a cut end, anything else as damage.
        if (!journal.starts_with(kEntry)) return stop(journal.size() < kEntry.size() ? "is cut" : "is damaged");
        journal.remove_prefix(kEntry.size());
        std::uint64_t fingerprint = 0;
        if (journal.size() < kHexDigits + 1) return stop("is cut");
        std::string_view hex = journal.substr(0, kHexDigits);
        if (journal[kHexDigits] != ' ' || !NextNumber(hex, fingerprint, 16)) return stop("is damaged");
        journal.remove_prefix(kHexDigits + 1);
        const std::string_view body = journal;  // what the fingerprint covers starts here
        RecordChange change;
        std::size_t bytes = 0;
        if (!NextLine(journal, line)) return stop("is cut");
        if (!NextNumber(line, change.placedKept) || !NextNumber(line, change.orderedFrom) ||
            !NextNumber(line, change.orderedKept) || !NextNumber(line, bytes) || !line.empty())
            return stop("is damaged");
        if (journal.size() < bytes + 1) return stop("is cut");
        const std::string_view text = journal.substr(0, bytes);
        // Both views point into the same journal text, so the distance between them spans the
        // numbers, their line end and the text. For "40 1 2 300" that is 11 + 300 = 311 bytes.
        const auto covered = static_cast<std::size_t>(text.data() + text.size() - body.data());
        // The line end after the text is outside the fingerprint and is checked by itself. Nothing
        // is parsed or applied until both hold.
        if (journal[bytes] != '\n' || Fingerprint(body.substr(0, covered)) != fingerprint) return stop("is damaged");
        journal.remove_prefix(bytes + 1);
        std::string error;
        std::optional<ActiveSaveData> part = LocalDiskSaveManager::FromFileText(std::string(text), &error);
        if (!part) {
            result.problem = where + " does not read: " + error;
            return result;
        }
        // An intact entry can still fail to fit the record, and Apply then leaves the record as
        // the entries before it made it.
        if (!Apply(record, std::move(*part), change)) return stop("keeps tiles the save does not hold");
        ++result.applied;
    }
    return result;
}

}  // namespace game
