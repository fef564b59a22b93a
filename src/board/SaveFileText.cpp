#include "board/SaveFileText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::ordered_json;  // keeps members in the order written

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The shortest decimal that reads back as the same float, so 0.1f is written
// as 0.1 and not as the double 0.10000000149011612.
double ShortestDecimal(float value) {
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
    return static_cast<double>(value);
}

// The file is written straight from the record, without building a JSON
// tree first: at ten thousand tiles the tree cost several times the disk
// write. The output is exactly what the JSON library would write for the
// same members: compact, members in declared order, numbers and strings in
// the library's own forms.
class RecordWriter {
public:
    // first: nothing written yet at this level (no comma before the next member or item).
    explicit RecordWriter(std::string& out, bool first = true) : _out(out), _first(first) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginList(const char* name) {
        Key(name);
        Open('[');
    }
    void EndList() { Close(']'); }
    void BeginItem() { Separate(); }

    void Member(const char* name, std::int32_t value) {
        Key(name);
        Append(value);
    }
    void Member(const char* name, bool value) {
        Key(name);
        _out += value ? "true" : "false";
    }
    void Member(const char* name, float value) {
        Key(name);
        // Every yaw a tile rests at is whole: below 2^24 a whole float's
        // shortest decimal is that integer, so the search can be skipped.
        if (value >= 0.0f && value < 16777216.0f && value == std::trunc(value) && !std::signbit(value)) {
            Append(static_cast<std::int32_t>(value));
            _out += ".0";
            return;
        }
        const double shortest = ShortestDecimal(value);
        // Whole numbers (every angle a tile can rest at) the library writes as "300.0".
        if (shortest == std::trunc(shortest) && std::fabs(shortest) < 1e9 && !std::signbit(shortest)) {
            _out += std::to_string(static_cast<long long>(shortest));
            _out += ".0";
        } else {
            _out += Json(shortest).dump();
        }
    }
    void Member(const char* name, const std::string& value) {
        Key(name);
        // Strings that are not valid UTF-8 are replaced rather than failing the whole save.
        _out += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    void Member(const char* name, const ElementValueList& values) {
        Key(name);
        _out += '[';
        for (size_t i = 0; i < values.size(); ++i) {
            if (i) _out += ',';
            Append(values[i]);
        }
        _out += ']';
    }

private:
    void Append(std::int32_t value) {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        _out.append(digits, end);
    }
    void Separate() {
        if (!_first) _out += ',';
        _first = false;
    }
    void Key(const char* name) {
        Separate();
        _out += '"';
        _out += name;  // member names are our own identifiers: nothing to escape
        _out += "\":";
    }
    void Open(char bracket) {
        _out += bracket;
        _first = true;
    }
    void Close(char bracket) {
        _out += bracket;
        _first = false;
    }

    std::string& _out;
    bool _first;
};

void Write(RecordWriter& w, const UpgradeSaveData& u) {
    w.Member("upgradeKeyName", u.upgradeKeyName);
    w.Member("upgradeLevel", u.upgradeLevel);
    w.Member("upgradePurchaseCount", u.upgradePurchaseCount);
}

void Write(RecordWriter& w, const ZoneSaveData& z) {
    w.Member("ID", z.ID);
    w.Member("OldID", z.OldID);
    w.Member("IsPurchased", z.IsPurchased);
    w.Member("currentCost", z.currentCost);
    w.Member("IsOpen", z.IsOpen);
}

void Write(RecordWriter& w, const PlacedTileData& t) {
    w.Member("tileElementIndexList", t.tileElementIndexList);
    w.Member("tileElementTypeList", t.tileElementTypeList);
    w.Member("tileAngle", t.tileAngle);
    w.Member("tileXGrid", t.tileXGrid);
    w.Member("tileYGrid", t.tileYGrid);
    w.Member("hasQuest", t.hasQuest);
}

void Write(RecordWriter& w, const OrderedTileData& t) {
    w.Member("tileElementIndexList", t.tileElementIndexList);
    w.Member("tileElementTypeList", t.tileElementTypeList);
}

void Write(RecordWriter& w, const QuestSavedData& q) {
    w.Member("questElementType", q.questElementType);
    w.Member("totalQuestCount", q.totalQuestCount);
    w.Member("completedQuestCount", q.completedQuestCount);
    w.Member("questTileRewardCount", q.questTileRewardCount);
}

template <typename T> void WriteItem(RecordWriter& w, const T& item) {
    w.BeginItem();
    w.BeginObject();
    Write(w, item);
    w.EndObject();
}

template <typename T> void WriteList(RecordWriter& w, const char* name, const std::vector<T>& list) {
    w.BeginList(name);
    for (const T& item : list) WriteItem(w, item);
    w.EndList();
}

// The members before the placed tiles' items, and those after them.
void WriteHead(std::string& out, const ActiveSaveData& d) {
    out += kByteOrderMark;
    RecordWriter w(out);
    w.BeginObject();
    w.Member("levelNumber", d.levelNumber);
    w.Member("levelIndex", d.levelIndex);
    w.Member("score", d.score);
    w.Member("isRandom", d.isRandom);
    WriteList(w, "allUpgradeSaveDataList", d.allUpgradeSaveDataList);
    WriteList(w, "zoneSaveDataList", d.zoneSaveDataList);
    w.BeginList("placedTileDataList");
}

void WriteTail(std::string& out, const ActiveSaveData& d) {
    RecordWriter w(out, false);
    w.EndList();
    WriteList(w, "orderedTileDataList", d.orderedTileDataList);
    WriteList(w, "questDataList", d.questDataList);
    w.Member("hapticDisabled", d.hapticDisabled);
    w.Member("soundDisabled", d.soundDisabled);
    w.Member("currentCount", d.currentCount);
    w.Member("isTutorialComplete", d.isTutorialComplete);
    w.Member("tutorialStepIndex", d.tutorialStepIndex);
    w.Member("highScore", d.highScore);
    w.Member("ratingPopupShown", d.ratingPopupShown);
    w.EndObject();
}

// The same tile, to the bit: -0 and 0 are written differently.
bool SameTile(const PlacedTileData& a, const PlacedTileData& b) {
    return std::memcmp(&a.tileAngle, &b.tileAngle, sizeof a.tileAngle) == 0 &&
           a.tileXGrid == b.tileXGrid && a.tileYGrid == b.tileYGrid && a.hasQuest == b.hasQuest &&
           a.tileElementIndexList == b.tileElementIndexList && a.tileElementTypeList == b.tileElementTypeList;
}

// The key's rest: y in the low 32 bits, then the quest flag, the text's length, and the unusual mark.
constexpr int kQuestBit = 32;
constexpr int kLengthShift = 33;
constexpr std::uint64_t kLengthMax = 0xFFFF;
constexpr std::uint64_t kLengthMask = kLengthMax << kLengthShift;
constexpr std::uint64_t kUnusual = std::uint64_t{1} << 63;

// A list in 27 bits: its length, then each value in four bits; false when it does not fit.
bool PackList(const ElementValueList& values, std::uint64_t& packed) {
    if (values.size() > 6) return false;
    packed = values.size();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] < 0 || values[i] > 15) return false;
        packed |= static_cast<std::uint64_t>(values[i]) << (3 + 4 * i);
    }
    return true;
}

// Room for about this many bytes of a placed tile's text (most are 130 to 145).
constexpr std::size_t kTileTextGuess = 150;

// A string of the same text with room for `capacity` bytes: reserve() on the
// string itself would at least double it, a board's worth of bytes.
void Regrow(std::string& text, std::size_t capacity) {
    std::string room;
    room.reserve(capacity);
    room = text;
    text.swap(room);
}

}  // namespace

std::string SaveFileText::Text(const ActiveSaveData& d) {
    std::string text;
    // About 190 bytes a placed tile and 110 a queue tile: one allocation for the usual file.
    text.reserve(512 + 200 * d.placedTileDataList.size() + 120 * d.orderedTileDataList.size());
    WriteHead(text, d);
    RecordWriter items(text);
    for (const PlacedTileData& tile : d.placedTileDataList) WriteItem(items, tile);
    WriteTail(text, d);
    return text;
}

std::size_t SaveFileText::Bytes::Size() const {
    std::size_t size = 0;
    for (std::string_view piece : _pieces) size += piece.size();
    return size;
}

std::string SaveFileText::Bytes::Joined() const {
    std::string text;
    text.reserve(Size());
    for (std::string_view piece : _pieces) text += piece;
    return text;
}

SaveFileText::Bytes SaveFileText::For(const ActiveSaveData& record) {
    Bytes bytes;
    bytes._hold = std::unique_lock<std::mutex>(_mutex);
    _head.clear();
    WriteHead(_head, record);
    KeepPlacedTiles(record.placedTileDataList);
    _tail.clear();
    WriteTail(_tail, record);
    _pieces[0] = _head;
    _pieces[1] = _placed;
    _pieces[2] = _tail;
    bytes._pieces = _pieces;
    return bytes;
}

SaveFileText::TileKey SaveFileText::KeyOf(const PlacedTileData& tile) {
    std::uint32_t angle;
    std::memcpy(&angle, &tile.tileAngle, sizeof angle);
    TileKey key;
    key.place = static_cast<std::uint64_t>(static_cast<std::uint32_t>(tile.tileXGrid)) << 32 | angle;
    key.rest = static_cast<std::uint32_t>(tile.tileYGrid) | static_cast<std::uint64_t>(tile.hasQuest) << kQuestBit;
    std::uint64_t indexes = 0, kinds = 0;
    if (PackList(tile.tileElementIndexList, indexes) && PackList(tile.tileElementTypeList, kinds))
        key.lists = indexes | kinds << 27;
    else
        key.rest |= kUnusual;
    return key;
}

bool SaveFileText::Same(const TileKey& kept, const TileKey& key, const PlacedTileData& tile) const {
    if (kept.place != key.place || ((kept.rest ^ key.rest) & ~kLengthMask) != 0) return false;
    if (key.rest & kUnusual) return SameTile(_unusual[kept.lists].tile, tile);
    return kept.lists == key.lists;
}

std::size_t SaveFileText::LengthOf(const TileKey& kept) const {
    if (kept.rest & kUnusual) return _unusual[kept.lists].length;
    return (kept.rest & kLengthMask) >> kLengthShift;
}

void SaveFileText::KeepPlacedTiles(const PlacedTileList& tiles) {
    std::size_t same = 0, keptBytes = 0, keptUnusual = 0;
    const std::size_t kept = std::min(_keys.size(), tiles.size());
    for (; same < kept; ++same) {
        if (!Same(_keys[same], KeyOf(tiles[same]), tiles[same])) break;
        keptBytes += LengthOf(_keys[same]);
        if (_keys[same].rest & kUnusual) ++keptUnusual;
    }
    _keys.resize(same);
    _unusual.resize(keptUnusual);
    _placed.resize(keptBytes);
    // Room for the new tiles at about the kept tiles' length each, grown by
    // a sixteenth rather than doubled (a board's worth of bytes), and given
    // back when the board became much smaller (a new game).
    const std::size_t added = tiles.size() - same;
    const std::size_t perTile = same ? keptBytes / same + 8 : kTileTextGuess;
    const std::size_t wanted = _placed.size() + perTile * added;
    if (wanted > _placed.capacity() || _placed.capacity() > 2 * wanted + (1u << 20))
        Regrow(_placed, wanted + wanted / 16);
    if (_keys.capacity() < tiles.size()) {
        std::vector<TileKey> room;
        room.reserve(tiles.size() + tiles.size() / 16);
        room.assign(_keys.begin(), _keys.end());
        _keys.swap(room);
    }
    for (std::size_t i = same; i < tiles.size(); ++i) {
        // A guess that fell short grows the text by a sixteenth too.
        if (_placed.capacity() - _placed.size() < 1024) Regrow(_placed, _placed.capacity() + _placed.capacity() / 16 + 1024);
        const std::size_t start = _placed.size();
        RecordWriter w(_placed, i == 0);
        WriteItem(w, tiles[i]);
        const std::size_t length = _placed.size() - start;
        TileKey key = KeyOf(tiles[i]);
        if (!(key.rest & kUnusual) && length > kLengthMax) key.rest |= kUnusual;
        if (key.rest & kUnusual) {
            key.lists = _unusual.size();
            _unusual.push_back({tiles[i], length});
        } else {
            key.rest |= static_cast<std::uint64_t>(length) << kLengthShift;
        }
        _keys.push_back(key);
    }
}

}  // namespace game
